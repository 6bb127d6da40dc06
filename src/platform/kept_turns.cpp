#include "platform/kept_turns.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "platform/backend.h"
#include "platform/texture_pixels.h"

namespace {

struct KeptTurn {
  SDL_Texture* picture = nullptr;  // made on the second frame in a row that draws the copy
  int margin = 0;                  // where the unturned picture's corner lies in it
  SDL_Rect shown{};                // the part of it that is not wholly see-through
  long lastFrame = -1;
};

// handle, cell x, y, w, h, drawn w, h, degrees, mirrored, filter
using TurnKey = std::tuple<int, int, int, int, int, float, float, double, bool, int>;

std::map<TurnKey, KeptTurn> keptTurns;
long currentFrame = 0;
constexpr size_t kMostKept = 256;  // pictures; more at once start nothing new

// Whether the renderer turns a copy on the processor into a picture it then copies: the software
// renderer, drawing at scale 1 (a scaled renderer rounds the positions of its own).
bool KeepingPossible(SDL_Renderer* renderer) {
  static SDL_Renderer* asked = nullptr;
  static bool software = false;
  if (renderer != asked) {
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0 &&
               (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    asked = renderer;
  }
  float scaleX = 1.0f, scaleY = 1.0f;
  SDL_RenderGetScale(renderer, &scaleX, &scaleY);
  return software && scaleX == 1.0f && scaleY == 1.0f;
}

// Turns the copy once onto a cleared picture, unblended and unmodulated, so that the picture holds
// the turned pixels as the renderer makes them; null when it cannot be made.
SDL_Texture* MakeTurnedPicture(SDL_Renderer* renderer, const TurnedCopy& copy, int& margin) {
  const int w = static_cast<int>(copy.target.w);
  const int h = static_cast<int>(copy.target.h);
  // The turned picture stays within the circle about the centre through the corners.
  margin = static_cast<int>(std::ceil(std::hypot(w, h) / 2.0)) + 2;
  const int side = 2 * margin + std::max(w, h);
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
  if (!picture) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 alpha = 255, red = 255, green = 255, blue = 255;
  SDL_GetTextureBlendMode(copy.texture, &blend);
  SDL_GetTextureAlphaMod(copy.texture, &alpha);
  SDL_GetTextureColorMod(copy.texture, &red, &green, &blue);
  SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(copy.texture, 255);
  SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  bool made = SDL_SetRenderTarget(renderer, picture) == 0;
  if (made) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const SDL_FRect at{static_cast<float>(margin), static_cast<float>(margin), copy.target.w, copy.target.h};
    made = SDL_RenderCopyExF(renderer, copy.texture, &copy.source, &at, copy.degrees, nullptr,
                             copy.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE) == 0;
    SDL_RenderFlush(renderer);
  }
  SDL_SetRenderTarget(renderer, target);
  SDL_SetTextureBlendMode(copy.texture, blend);
  SDL_SetTextureAlphaMod(copy.texture, alpha);
  SDL_SetTextureColorMod(copy.texture, red, green, blue);
  if (!made) {
    SDL_DestroyTexture(picture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  return picture;
}

// The smallest rectangle of the picture outside which every pixel is wholly see-through (and so
// changes nothing when copied blended); empty when all are. Only that part is copied.
bool ShownPart(SDL_Renderer* renderer, SDL_Texture* picture, SDL_Rect& shown) {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  if (!ReadTexturePixels(renderer, picture, width, height, pixels)) return false;
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((pixels[static_cast<size_t>(y) * width + x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  shown = right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
  return true;
}

}  // namespace

bool DrawKeptTurn(const TurnedCopy& copy) {
  SDL_Renderer* renderer = GetBackend().renderer;
  // Only a blended copy: an unblended turned copy replaces pixels in a way a plain copy cannot.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(copy.texture, &blend);
  if (!renderer || blend != SDL_BLENDMODE_BLEND || !KeepingPossible(renderer)) return false;
  SDL_ScaleMode filter = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(copy.texture, &filter);
  const TurnKey key{copy.handle,   copy.source.x, copy.source.y,  copy.source.w,   copy.source.h,
                    copy.target.w, copy.target.h, copy.degrees,   copy.mirrored,   static_cast<int>(filter)};
  auto found = keptTurns.find(key);
  if (found == keptTurns.end()) {
    if (keptTurns.size() < kMostKept) keptTurns[key].lastFrame = currentFrame;
    return false;
  }
  KeptTurn& turn = found->second;
  if (!turn.picture) {
    if (turn.lastFrame < currentFrame - 1) {  // not in the frame before: not at rest
      turn.lastFrame = currentFrame;
      return false;
    }
    turn.picture = MakeTurnedPicture(renderer, copy, turn.margin);
    if (turn.picture && !ShownPart(renderer, turn.picture, turn.shown)) {
      SDL_DestroyTexture(turn.picture);
      turn.picture = nullptr;
    }
    if (!turn.picture) {
      keptTurns.erase(found);
      return false;
    }
  }
  turn.lastFrame = currentFrame;
  Uint8 alpha = 255, red = 255, green = 255, blue = 255;
  SDL_GetTextureAlphaMod(copy.texture, &alpha);
  SDL_GetTextureColorMod(copy.texture, &red, &green, &blue);
  SDL_SetTextureAlphaMod(turn.picture, alpha);
  SDL_SetTextureColorMod(turn.picture, red, green, blue);
  // The renderer places a turned copy from the whole pixel its target's corner lies in (cut toward
  // zero), as the picture was placed at the margin.
  const SDL_Rect target{static_cast<int>(copy.target.x) - turn.margin + turn.shown.x,
                       static_cast<int>(copy.target.y) - turn.margin + turn.shown.y, turn.shown.w, turn.shown.h};
  if (turn.shown.w > 0) CanvasCopy(turn.picture, &turn.shown, target, true);
  return true;
}

void ForgetKeptTurns(int handle) {
  if (handle < 1) currentFrame = 0;  // the platform starts again, and so does its count of frames
  for (auto it = keptTurns.begin(); it != keptTurns.end();) {
    if (handle < 1 || std::get<0>(it->first) == handle) {
      if (it->second.picture) SDL_DestroyTexture(it->second.picture);
      it = keptTurns.erase(it);
    } else {
      ++it;
    }
  }
}

void KeptTurnsFrameDone(long frame) {
  currentFrame = frame;
  if (frame % 60 != 0) return;
  for (auto it = keptTurns.begin(); it != keptTurns.end();) {
    if (frame - it->second.lastFrame > 120) {
      if (it->second.picture) SDL_DestroyTexture(it->second.picture);
      it = keptTurns.erase(it);
    } else {
      ++it;
    }
  }
}
