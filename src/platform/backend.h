#pragma once
// State shared by the SDL back end of the platform layer. Only platform/ includes this.
#include <SDL.h>

#include <vector>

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

// Input module hooks, called by the frame operations.
// Presses seen in this frame's events: a click or key tap shorter than a frame still counts as
// held for the frame in which it happened.
struct InputPresses {
  int buttons = 0;  // bit 0 left, 1 right, 2 middle
  std::vector<SDL_Scancode> keys;
};
void InputBeginFrameFromEvents(const InputPresses& presses);
bool InputEndFrame();  // false once an input log has ended
bool InputOpenLogs();
void InputCloseLogs();

// Text module hooks.
void TextInit();
void TextEnd();
void TextFrameDone();

// Images module hook.
void ImagesEnd();
