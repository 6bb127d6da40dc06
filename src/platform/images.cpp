#include "platform/images.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/frame_hooks.h"
#include "platform/png_decode.h"

namespace {

struct TextureHolder {
  SDL_Texture* texture = nullptr;
  ~TextureHolder() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

struct ImageEntry {
  std::shared_ptr<TextureHolder> texture;  // grid cells share one texture
  SDL_Rect source{};
};

// Slot i holds handle i + 1; freed slots are reused.
std::vector<ImageEntry> images;
std::vector<std::unique_ptr<DecodedImage>> pixelImages;

int Clamp255(int value) { return std::clamp(value, 0, 255); }

std::shared_ptr<TextureHolder> MakeTexture(const DecodedImage& picture) {
  Backend& backend = GetBackend();
  if (!backend.renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(backend.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           picture.width, picture.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
  auto holder = std::make_shared<TextureHolder>();
  holder->texture = texture;
  return holder;
}

int AddImage(std::shared_ptr<TextureHolder> texture, SDL_Rect source) {
  for (size_t i = 0; i < images.size(); ++i) {
    if (!images[i].texture) {
      images[i] = {std::move(texture), source};
      return static_cast<int>(i) + 1;
    }
  }
  images.push_back({std::move(texture), source});
  return static_cast<int>(images.size());
}

const ImageEntry* EntryOf(int handle) {
  if (handle < 1 || handle > static_cast<int>(images.size())) return nullptr;
  const ImageEntry& entry = images[handle - 1];
  return entry.texture ? &entry : nullptr;
}

// A picture that is there but cannot be decoded is named once; it stays invisible, as a missing one.
bool LoadPicture(const char* path, DecodedImage& picture) {
  std::vector<unsigned char> bytes;
  if (!ReadDataFile(path, bytes)) return false;
  std::string error;
  if (DecodePng(bytes, picture, error)) return true;
  ReportDamagedDataFile(path, "not a usable PNG picture: " + error);
  return false;
}

// Applies the current blend, brightness and filter to a texture before it is drawn.
void PrepareTexture(SDL_Texture* texture, bool transparent) {
  const Backend& backend = GetBackend();
  const bool alpha = backend.blendMode == 1;
  SDL_SetTextureBlendMode(texture, (transparent || alpha) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha ? backend.blendValue : 255));
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(backend.brightRed), static_cast<Uint8>(backend.brightGreen),
                         static_cast<Uint8>(backend.brightBlue));
  SDL_SetTextureScaleMode(texture, backend.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

DecodedImage* PixelImageOf(int handle) {
  if (handle < 1 || handle > static_cast<int>(pixelImages.size())) return nullptr;
  return pixelImages[handle - 1].get();
}

}  // namespace

void ImagesEnd() {
  images.clear();
  pixelImages.clear();
}

int LoadImage(const char* path) {
  DecodedImage picture;
  if (!LoadPicture(path, picture)) return -1;
  auto texture = MakeTexture(picture);
  if (!texture) return -1;
  return AddImage(std::move(texture), {0, 0, picture.width, picture.height});
}

int LoadImageGrid(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight, int* handles) {
  if (!handles || count < 1) return -1;
  std::fill(handles, handles + count, -1);
  if (columns < 1 || rows < 1 || cellWidth < 1 || cellHeight < 1 || count > columns * rows) return -1;
  DecodedImage picture;
  if (!LoadPicture(path, picture)) return -1;
  if (columns * cellWidth > picture.width || rows * cellHeight > picture.height) return -1;
  auto texture = MakeTexture(picture);
  if (!texture) return -1;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect cell{(i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight};
    handles[i] = AddImage(texture, cell);
  }
  return 0;
}

int DeleteImage(int handle) {
  if (!EntryOf(handle)) return -1;
  images[handle - 1] = ImageEntry{};
  return 0;
}

int GetImageSize(int handle, int* width, int* height) {
  const ImageEntry* entry = EntryOf(handle);
  if (width) *width = entry ? entry->source.w : 0;
  if (height) *height = entry ? entry->source.h : 0;
  return entry ? 0 : -1;
}

int DrawImage(int x, int y, int handle, int transparent) {
  const ImageEntry* entry = EntryOf(handle);
  Backend& backend = GetBackend();
  if (!entry || !backend.drawPixels) return entry ? 0 : -1;
  PrepareTexture(entry->texture->texture, transparent != 0);
  const SDL_Rect target{x, y, entry->source.w, entry->source.h};
  SDL_RenderCopy(backend.renderer, entry->texture->texture, &entry->source, &target);
  return 0;
}

int DrawImageRotated(double x, double y, double scale, double radians, int handle, int transparent, int mirrored) {
  const ImageEntry* entry = EntryOf(handle);
  Backend& backend = GetBackend();
  if (!entry || !backend.drawPixels) return entry ? 0 : -1;
  PrepareTexture(entry->texture->texture, transparent != 0);
  const float w = static_cast<float>(entry->source.w * scale);
  const float h = static_cast<float>(entry->source.h * scale);
  const SDL_FRect target{static_cast<float>(x) - w / 2, static_cast<float>(y) - h / 2, w, h};
  SDL_RenderCopyExF(backend.renderer, entry->texture->texture, &entry->source, &target, radians * 180.0 / M_PI,
                    nullptr, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  Backend& backend = GetBackend();
  if (!backend.renderer || !backend.drawPixels) return 0;
  const int red = static_cast<int>((colour >> 16) & 0xFF) * backend.brightRed / 255;
  const int green = static_cast<int>((colour >> 8) & 0xFF) * backend.brightGreen / 255;
  const int blue = static_cast<int>(colour & 0xFF) * backend.brightBlue / 255;
  const int alpha = backend.blendMode == 1 ? backend.blendValue : 255;
  SDL_SetRenderDrawBlendMode(backend.renderer, backend.blendMode == 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(backend.renderer, static_cast<Uint8>(red), static_cast<Uint8>(green),
                         static_cast<Uint8>(blue), static_cast<Uint8>(alpha));
  const SDL_Rect box{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  if (filled) SDL_RenderFillRect(backend.renderer, &box);
  else SDL_RenderDrawRect(backend.renderer, &box);
  return 0;
}

unsigned MakeColor(int red, int green, int blue) {
  return (static_cast<unsigned>(Clamp255(red)) << 16) | (static_cast<unsigned>(Clamp255(green)) << 8) |
         static_cast<unsigned>(Clamp255(blue));
}

int SetBlendMode(int mode, int value) {
  Backend& backend = GetBackend();
  backend.blendMode = mode == 1 ? 1 : 0;
  backend.blendValue = Clamp255(value);
  return 0;
}

int SetDrawBrightness(int red, int green, int blue) {
  Backend& backend = GetBackend();
  backend.brightRed = Clamp255(red);
  backend.brightGreen = Clamp255(green);
  backend.brightBlue = Clamp255(blue);
  return 0;
}

int LoadPixelImage(const char* path) {
  auto picture = std::make_unique<DecodedImage>();
  if (!LoadPicture(path, *picture) || !picture->paletted) return -1;
  pixelImages.push_back(std::move(picture));
  return static_cast<int>(pixelImages.size());
}

int GetPaletteColor(int pixelImage, int index, int* red, int* green, int* blue, int* alpha) {
  DecodedImage* picture = PixelImageOf(pixelImage);
  if (!picture || index < 0 || index > 255) return -1;
  const auto& entry = picture->palette[index];
  if (red) *red = entry[0];
  if (green) *green = entry[1];
  if (blue) *blue = entry[2];
  if (alpha) *alpha = entry[3];
  return 0;
}

int SetPaletteColor(int pixelImage, int index, int red, int green, int blue, int alpha) {
  DecodedImage* picture = PixelImageOf(pixelImage);
  if (!picture || index < 0 || index > 255) return -1;
  picture->palette[index] = {static_cast<uint8_t>(Clamp255(red)), static_cast<uint8_t>(Clamp255(green)),
                             static_cast<uint8_t>(Clamp255(blue)), static_cast<uint8_t>(Clamp255(alpha))};
  return 0;
}

int ImageFromPixelImage(int pixelImage) {
  DecodedImage* picture = PixelImageOf(pixelImage);
  if (!picture) return -1;
  ExpandPalette(*picture);
  auto texture = MakeTexture(*picture);
  if (!texture) return -1;
  return AddImage(std::move(texture), {0, 0, picture->width, picture->height});
}

int DeleteAllPixelImages() {
  pixelImages.clear();
  return 0;
}
