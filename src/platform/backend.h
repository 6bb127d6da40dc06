#pragma once
// State shared by the SDL back end of the platform layer. Only platform/ includes this.
#include <SDL.h>

struct Backend {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* canvas = nullptr;         // the 800 x 600 picture, scaled into the window
  SDL_Surface* offscreen = nullptr;      // headless: the software renderer draws here
  bool initialised = false;
  bool drawPixels = true;
  SDL_Rect letterbox{0, 0, 800, 600};    // where the canvas lies in the window, in output pixels
  // Draw settings.
  int blendMode = 0;
  int blendValue = 255;
  int brightRed = 255, brightGreen = 255, brightBlue = 255;
  bool bilinear = true;
};

Backend& GetBackend();

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
