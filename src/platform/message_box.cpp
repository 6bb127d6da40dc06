#include "platform/message_box.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// zenity's answer: 1, 0 or -1 as AskThreeWay gives it, or -2 with the reason when zenity could not
// ask (not installed, no display it can use). The third button is zenity's cancel button, so that
// closing the box or Escape means the same; the second is an extra button, named on its standard
// output.
#ifdef __EMSCRIPTEN__
int AskWithZenity(const ThreeWayQuestion&, std::string&) { return -2; }  // a web page starts no programs
#else
int AskWithZenity(const ThreeWayQuestion& q, std::string& reason) {
  std::vector<std::string> arguments = {"zenity", "--question", "--no-wrap",
                                        std::string("--title=") + q.caption, std::string("--text=") + q.text,
                                        std::string("--ok-label=") + q.first,
                                        std::string("--cancel-label=") + q.third,
                                        std::string("--extra-button=") + q.second};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int output[2];
  if (pipe(output) != 0) {
    reason = "zenity cannot be started";
    return -2;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "zenity", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  std::string said;
  if (spawned == 0) {
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  }
  close(output[0]);
  if (spawned != 0) {
    reason = spawned == ENOENT ? "zenity is not installed" : std::string("zenity cannot be started: ") + std::strerror(spawned);
    return -2;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    reason = "zenity ended without answering";
    return -2;
  }
  switch (WEXITSTATUS(status)) {
    case 0: return 1;
    case 1: return said.rfind(q.second, 0) == 0 ? 0 : -1;
    default:  // 255 no display it can use, 5 timeout
      reason = "zenity could not ask (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
      return -2;
  }
}
#endif

// SDL's own box; `zenityReason` says why zenity did not ask, for the message when this box cannot
// ask either.
int AskWithSdl(const ThreeWayQuestion& q, const std::string& zenityReason) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, q.first},
      {0, 0, q.second},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, q.third},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.title = q.caption;
  box.message = q.text;
  box.numbuttons = 3;
  box.buttons = buttons;
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    // SDL tries zenity itself after its own box and then reports that attempt, not why its box
    // failed: the box needs the X display and draws with the X server's core fonts.
    const std::string said = SDL_GetError();
    const std::string why = said.find("zenity") != std::string::npos || said.empty()
                                ? "it needs the X display and its core fonts, xfonts-base"
                                : said;
    std::fprintf(stderr, "suzukumo: cannot ask whether to play full screen: %s, and SDL's own box cannot be shown (%s); "
                 "starting in a window\n", zenityReason.c_str(), why.c_str());
    return 0;
  }
  return chosen;
}

}  // namespace

int AskThreeWay(const ThreeWayQuestion& wanted, const ThreeWayQuestion& plain) {
  // Without a display there is nobody to ask; opening the window then says what is missing.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return 0;
  std::string zenityReason;
  const int answer = AskWithZenity(wanted, zenityReason);
  return answer != -2 ? answer : AskWithSdl(plain, zenityReason);
}
