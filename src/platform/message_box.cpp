#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

int AskThreeWay(const char* caption, const char* text, const char* first, const char* second, const char* third) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, first},
      {0, 0, second},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, -1, third},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.title = caption;
  box.message = text;
  box.numbuttons = 3;
  box.buttons = buttons;
  // Without a display there is nobody to ask; opening the window then says what is missing.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return 0;
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    std::fprintf(stderr, "suzukumo: cannot ask whether to play full screen (%s); starting in a window\n",
                 SDL_GetError());
    return 0;
  }
  return chosen;
}
