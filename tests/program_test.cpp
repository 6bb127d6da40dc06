#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/instance_lock.h"
#include "platform/png_decode.h"
#include "support/test_support.h"

extern char** environ;

TEST(Program, HeadlessRunWithAnInputLogReportsItsFrames) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "# pointer moves, left button down\n10 100 100 0 0\n5 200 200 1 0\n");
  const ProgramRun run =
      RunGameBinary({"--headless", "--data", SUZUKUMO_PACK_DATA, "--input", folder.File("log.txt")}, folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  // The loading picture is frame 1, then one frame per logged frame.
  EXPECT_EQ(JsonField(run.output, "frames"), "16") << run.output;
}

TEST(Program, NoDataFolderAtAllStillRunsInvisibleAndSilent) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "30 400 300 1 31\n");
  const ProgramRun run = RunGameBinary({"--headless", "--data", folder.File("nothing-here"), "--input",
                                        folder.File("log.txt"), "--screenshot", "5:" + folder.File("shot.png")},
                                       folder.path);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(JsonField(run.output, "frames"), "31");
  const std::string png = ReadFile(folder.File("shot.png"));
  DecodedImage frame;
  ASSERT_TRUE(DecodePng(std::vector<unsigned char>(png.begin(), png.end()), frame));
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.height, 600);
  for (size_t i = 0; i < frame.rgba.size(); i += 4) ASSERT_EQ(frame.rgba[i] | frame.rgba[i + 1] | frame.rgba[i + 2], 0);
}

TEST(Program, MalformedInputLogStopsBeforeAnythingIsPlayed) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "10 0 0 0 0\n10 0 zero 0 0\n");
  const ProgramRun run = RunGameBinary({"--headless", "--input", folder.File("log.txt")}, folder.path);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.errors.find("line 2"), std::string::npos) << run.errors;
  EXPECT_EQ(run.output, "");
  const ProgramRun missing = RunGameBinary({"--headless", "--input", folder.File("none.txt")}, folder.path);
  EXPECT_NE(missing.exitCode, 0);
}

TEST(Program, RecordedInputPlaysBackTheSameFrames) {
  ScratchFolder folder;
  WriteFile(folder.File("log.txt"), "3 1 2 0 0\n2 5 6 2 9\n");
  const ProgramRun first = RunGameBinary(
      {"--headless", "--input", folder.File("log.txt"), "--record", folder.File("again.txt")}, folder.path);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(ReadFile(folder.File("again.txt")), "# COUNT X Y BUTTONS KEYS\n3 1 2 0 0\n2 5 6 2 9\n");
}

TEST(Program, BadCommandLinesAndHelp) {
  ScratchFolder folder;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"--screenshot", "0:x.png"}, {"--screenshot", "x.png"}, {"--data"}}) {
    const ProgramRun run = RunGameBinary(arguments, folder.path);
    EXPECT_EQ(run.exitCode, 2) << arguments[0];
    EXPECT_NE(run.errors.find("usage"), std::string::npos);
  }
  const ProgramRun help = RunGameBinary({"--help"}, folder.path);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

TEST(Program, SecondGameInAWindowSaysTheFirstRunsButHeadlessRunsGoSideBySide) {
  ScratchFolder folder;
  // The first game plays a very long log in a window; it holds the lock until it is stopped.
  WriteFile(folder.File("long.txt"), "2000000000 0 0 0 0\n");
  const std::string lock = folder.File("suzukumo.lock");
  std::string binary = SUZUKUMO_BINARY, window = "--window", input = "--input", log = folder.File("long.txt");
  char* argv[] = {binary.data(), window.data(), input.data(), log.data(), nullptr};
  std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + lock, "SDL_VIDEODRIVER=offscreen",
                                          "SDL_AUDIODRIVER=dummy"};
  std::vector<char*> envp;
  for (std::string& text : environment) envp.push_back(text.data());
  for (char** entry = environ; *entry; ++entry) envp.push_back(*entry);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.path.c_str());
  pid_t first = 0;
  ASSERT_EQ(posix_spawn(&first, argv[0], &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  bool held = false;
  for (int tries = 0; tries < 500 && !held; ++tries) {
    const int probe = AcquireInstanceLock(lock);
    held = probe < 0;
    ReleaseInstanceLock(probe);
    if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(held);
  const ProgramRun second = RunGameBinary({"--window", "--input", log}, folder.path);
  EXPECT_EQ(second.exitCode, 255);  // -1
  EXPECT_EQ(second.output, "");
  EXPECT_NE(second.errors.find("already running"), std::string::npos) << second.errors;
  // Tests and tools run headless while a game is played.
  WriteFile(folder.File("short.txt"), "5 0 0 0 0\n");
  const ProgramRun headless = RunGameBinary({"--headless", "--input", folder.File("short.txt")}, folder.path);
  EXPECT_EQ(headless.exitCode, 0) << headless.errors;
  EXPECT_EQ(JsonField(headless.output, "frames"), "6") << headless.output;
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
  // A killed game leaves no lock behind.
  const int probe = AcquireInstanceLock(lock);
  EXPECT_GE(probe, 0);
  ReleaseInstanceLock(probe);
}

TEST(Program, WithoutADisplayTheWindowedGameSaysSoAndEnds) {
  ScratchFolder folder;
  std::vector<std::string> environment = {"SUZUKUMO_LOCK_FILE=" + folder.File("suzukumo.lock"),
                                          "SDL_AUDIODRIVER=dummy"};
  for (const std::string& text : CurrentEnvironment()) {
    const bool display = text.rfind("DISPLAY=", 0) == 0 || text.rfind("WAYLAND_DISPLAY=", 0) == 0;
    if (!display && text.rfind("SDL_", 0) != 0 && text.rfind("SUZUKUMO_LOCK_FILE=", 0) != 0) {
      environment.push_back(text);
    }
  }
  for (const char* mode : {"--window", "--fullscreen"}) {
    const ProgramRun run = RunProgram(SUZUKUMO_BINARY, {mode}, folder.path, environment);
    EXPECT_NE(run.exitCode, 0) << mode;
    EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
    EXPECT_EQ(run.output, "");
  }
}
