#include "platform/backend.h"

#include "platform/frame_hooks.h"

namespace {

Backend backend;

}  // namespace

Backend& GetBackend() { return backend; }

void SettleCanvasClear(bool covering) {
  if (!backend.clearPending) return;
  backend.clearPending = false;
  if (covering || !backend.renderer) return;
  SDL_SetRenderDrawColor(backend.renderer, 0, 0, 0, 255);
  SDL_RenderClear(backend.renderer);
  if (drawRecording) RecordClear(backend.renderer);
}

bool CoversCanvas(const SDL_Rect& target) {
  return target.x <= 0 && target.y <= 0 && target.x + target.w >= kCanvasWidth && target.y + target.h >= kCanvasHeight;
}
