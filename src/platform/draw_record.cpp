/*
 * Turns the canvas calls of a frame into a RecordedFrame. StartDrawRecord empties the shared state
 * and installs a watcher whose three functions append to record.calls; EndDrawRecord removes the
 * watcher and then reads the pixels back. Until then calls name their textures by index, and since
 * only raw pointers are held, each texture used must live until EndDrawRecord.
 */
#include "platform/draw_record.h"

#include <map>

#include "platform/backend.h"
#include "platform/texture_pixels.h"

namespace {

RecordedFrame record;
std::map<SDL_Texture*, int> pictureOf;  // the textures used, by picture index
std::vector<SDL_Texture*> textures;

int PictureIndex(SDL_Texture* texture) {
  // emplace leaves an existing entry alone, so a texture used again keeps its first index:
  // textures A, B, A give 0, 1, 0. The index also fits record.pictures, which EndDrawRecord fills
  // in the order of textures.
  const auto [it, added] = pictureOf.emplace(texture, static_cast<int>(textures.size()));
  if (added) textures.push_back(texture);
  return it->second;
}

RecordedPicture ReadBack(SDL_Renderer* renderer, SDL_Texture* texture) {
  RecordedPicture picture;
  ReadTexturePixels(renderer, texture, picture.width, picture.height, picture.argb);
  return picture;
}

void RecordClear(SDL_Renderer* renderer) {
  RecordedCall call;
  call.kind = kRecordedClear;
  SDL_GetRenderDrawColor(renderer, &call.red, &call.green, &call.blue, &call.alpha);
  record.calls.push_back(call);
}

void RecordCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, bool turned, double degrees,
                bool mirrored, bool centred) {
  RecordedCall call;
  call.kind = kRecordedCopy;
  call.picture = PictureIndex(texture);
  if (source) {
    call.source[0] = source->x, call.source[1] = source->y, call.source[2] = source->w, call.source[3] = source->h;
  } else {
    // A null source means the whole texture: x and y keep their 0 and the size comes from the
    // texture.
    SDL_QueryTexture(texture, nullptr, nullptr, &call.source[2], &call.source[3]);
  }
  call.target[0] = target.x, call.target[1] = target.y, call.target[2] = target.w, call.target[3] = target.h;
  call.turned = turned;
  call.degrees = degrees;
  call.mirrored = mirrored;
  call.centred = centred;
  // Blending, scaling and modulation are read from the texture at this moment, because the next
  // draw of the same texture may set them differently.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &blend);
  call.blended = blend != SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  SDL_GetTextureScaleMode(texture, &scale);
  call.linear = scale != SDL_ScaleModeNearest;
  SDL_GetTextureAlphaMod(texture, &call.alpha);
  SDL_GetTextureColorMod(texture, &call.red, &call.green, &call.blue);
  record.calls.push_back(call);
}

void RecordRect(SDL_Renderer* renderer, const SDL_Rect& box, bool filled) {
  RecordedCall call;
  call.kind = filled ? kRecordedFill : kRecordedOutline;
  call.target[0] = static_cast<float>(box.x), call.target[1] = static_cast<float>(box.y);
  call.target[2] = static_cast<float>(box.w), call.target[3] = static_cast<float>(box.h);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer, &blend);
  call.blended = blend != SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawColor(renderer, &call.red, &call.green, &call.blue, &call.alpha);
  record.calls.push_back(call);
}

const CanvasWatcher kRecorder{RecordClear, RecordCopy, RecordRect};

}  // namespace

void StartDrawRecord() {
  // A fresh record is needed here because EndDrawRecord moves the old one out.
  record = RecordedFrame{};
  pictureOf.clear();
  textures.clear();
  WatchCanvas(&kRecorder);
}

RecordedFrame EndDrawRecord() {
  WatchCanvas(nullptr);
  SDL_Renderer* renderer = GetBackend().renderer;
  for (SDL_Texture* texture : textures) record.pictures.push_back(ReadBack(renderer, texture));
  pictureOf.clear();
  textures.clear();
  return std::move(record);
}
