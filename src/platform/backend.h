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
  bool clearPending = false;             // the canvas is to be cleared before it is next drawn on
  SDL_Rect letterbox{0, 0, 800, 600};    // where the canvas lies in the window, in output pixels
  // Draw settings.
  int blendMode = 0;
  int blendValue = 255;
  int brightRed = 255, brightGreen = 255, brightBlue = 255;
  bool bilinear = true;
};

Backend& GetBackend();

// The canvas's clear is made lazily: ClearScreen only asks for it. It is made before anything else
// is drawn onto the canvas, or read from it, unless that drawing replaces every pixel of the canvas
// (`covering`), which makes the clear useless.
void SettleCanvasClear(bool covering = false);
// Whether a copy onto `target` (canvas pixels) reaches every pixel of the canvas.
bool CoversCanvas(const SDL_Rect& target);

// Every clear, copy and rectangle the drawing operations make reaches the renderer through the
// functions below, which also tell the canvas watcher, when one is set (the draw record is one).
struct CanvasWatcher {
  void (*clear)(SDL_Renderer* renderer);
  // `centred`: placed about the picture's centre, as sprites are; `turned`: through the turning copy.
  void (*copy)(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, bool turned, double degrees,
               bool mirrored, bool centred);
  void (*rect)(SDL_Renderer* renderer, const SDL_Rect& box, bool filled);
};
void WatchCanvas(const CanvasWatcher* watcher);  // null: none
// A plain copy onto whole pixels (the whole picture when `source` is null).
void CanvasCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, bool centred = false);
// A copy turned by `degrees` about its centre and mirrored when asked.
void CanvasCopyTurned(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double degrees,
                      bool mirrored);
// A rectangle in the renderer's draw colour and blending, filled or outlined.
void CanvasRect(const SDL_Rect& box, bool filled);

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;
