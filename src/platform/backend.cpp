/*
 * Holds the one Backend and passes canvas drawing to SDL, telling the watcher, if set, after each
 * call. The copy and rectangle functions do not settle a pending clear, so SettleCanvasClear must
 * come before them.
 */
#include "platform/backend.h"

namespace {

Backend backend;
const CanvasWatcher* watcher = nullptr;

SDL_FRect Float(const SDL_Rect& rect) {
  return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
          static_cast<float>(rect.h)};
}

}  // namespace

Backend& GetBackend() { return backend; }

void SettleCanvasClear(bool covering) {
  if (!backend.clearPending) return;
  // Dropped before the test below, so a covering draw cancels the clear for good.
  backend.clearPending = false;
  if (covering || !backend.renderer) return;
  // This leaves the renderer's draw colour black; a rectangle's colour must be set after settling.
  SDL_SetRenderDrawColor(backend.renderer, 0, 0, 0, 255);
  SDL_RenderClear(backend.renderer);
  if (watcher) watcher->clear(backend.renderer);
}

void WatchCanvas(const CanvasWatcher* canvasWatcher) { watcher = canvasWatcher; }

void CanvasCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, bool centred) {
  SDL_RenderCopy(backend.renderer, texture, source, &target);
  if (watcher) watcher->copy(texture, source, Float(target), false, 0.0, false, centred);
}

void CanvasCopyTurned(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, double degrees,
                      bool mirrored) {
  SDL_RenderCopyExF(backend.renderer, texture, &source, &target, degrees, nullptr,
                    mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  if (watcher) watcher->copy(texture, &source, target, true, degrees, mirrored, true);
}

void CanvasRect(const SDL_Rect& box, bool filled) {
  if (filled) {
    SDL_RenderFillRect(backend.renderer, &box);
  } else {
    SDL_RenderDrawRect(backend.renderer, &box);
  }
  if (watcher) watcher->rect(backend.renderer, box, filled);
}

// Only the geometry counts, not transparency: x = -10 with w = 820 reaches 810 and spans the
// width, while x = 1 leaves column 0 bare.
bool CoversCanvas(const SDL_Rect& target) {
  return target.x <= 0 && target.y <= 0 && target.x + target.w >= kCanvasWidth && target.y + target.h >= kCanvasHeight;
}
