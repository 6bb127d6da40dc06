/*
 * Loads PNG pictures into textures and draws them, and rectangles, on the canvas. A picture is
 * decoded, turned into a texture and entered in a slot table; callers hold slot handles from 1 up.
 * The draw functions look the handle up, apply the blend, brightness and filter settings shared
 * through the Backend, settle the canvas clear and then copy. Paletted pictures go a second way:
 * they stay in memory as pixel images, whose palette can be edited before ImageFromPixelImage
 * makes an ordinary image of them.
 */
#include "platform/images.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/kept_turns.h"
#include "platform/frame_hooks.h"
#include "platform/png_decode.h"
#include "platform/texture_pixels.h"

namespace {

// Owns both textures and is shared by the image entries cut from one picture; they are destroyed
// when the last of those entries goes.
struct TextureHolder {
  SDL_Texture* texture = nullptr;
  // The picture mirrored left to right, made the first time a cell of it is drawn mirrored: a plain
  // copy of it is much cheaper than the mirroring copy.
  SDL_Texture* mirrored = nullptr;
  // Set on the first try even if it fails, so that a failed read-back is not repeated at every
  // mirrored draw.
  bool mirrorTried = false;
  ~TextureHolder() {
    if (texture) SDL_DestroyTexture(texture);
    if (mirrored) SDL_DestroyTexture(mirrored);
  }
};

// An entry without a texture marks a free slot.
struct ImageEntry {
  std::shared_ptr<TextureHolder> texture;  // grid cells share one texture
  SDL_Rect source{};
  bool opaque = false;  // no pixel of the cell lets anything through: drawn without blending
};

// Slot i holds handle i + 1; freed slots are reused.
std::vector<ImageEntry> images;
// Handles here are also index + 1, but are numbered apart from those of images. Single entries are
// not freed; the list is emptied as a whole.
std::vector<std::unique_ptr<DecodedImage>> pixelImages;

int Clamp255(int value) { return std::clamp(value, 0, 255); }

// Textures are kept in the canvas's own format, so that drawing them copies pixels without
// converting each one. The picture's pixels are turned into that format in place (red and blue
// change places; alpha stays the fourth byte).
std::shared_ptr<TextureHolder> MakeTexture(DecodedImage& picture) {
  Backend& backend = GetBackend();
  if (!backend.renderer) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(backend.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           picture.width, picture.height);
  if (!texture) return nullptr;
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 is stored as blue, green, red, alpha");
  // Bytes 10, 20, 30, 255 (red first) become 30, 20, 10, 255, which reads as the word 0xFF0A141E.
  // The caller's picture stays in this order afterwards.
  for (size_t at = 0; at + 3 < picture.rgba.size(); at += 4) std::swap(picture.rgba[at], picture.rgba[at + 2]);
  SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
  auto holder = std::make_shared<TextureHolder>();
  holder->texture = texture;
  return holder;
}

// Whether every pixel of the cell is fully opaque.
bool Opaque(const DecodedImage& picture, const SDL_Rect& cell) {
  for (int y = cell.y; y < cell.y + cell.h; ++y) {
    // Cells are addressed within the full picture: for width 64, x 16 and y 2 the row starts at
    // byte (2 * 64 + 16) * 4 = 576.
    const uint8_t* row = picture.rgba.data() + (static_cast<size_t>(y) * picture.width + cell.x) * 4;
    for (int x = 0; x < cell.w; ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

// Takes the lowest free slot before growing the table, so the handle of a deleted image can come
// back for a new one. Growing may move the entries, which ends the life of pointers from EntryOf.
int AddImage(std::shared_ptr<TextureHolder> texture, SDL_Rect source, bool opaque) {
  for (size_t i = 0; i < images.size(); ++i) {
    if (!images[i].texture) {
      images[i] = {std::move(texture), source, opaque};
      return static_cast<int>(i) + 1;
    }
  }
  images.push_back({std::move(texture), source, opaque});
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

// Applies the current blend, brightness and filter to the texture a picture is drawn from. An opaque
// picture at full opacity looks the same blended or not, and is copied without blending. True when
// the copy blends.
bool PrepareTexture(SDL_Texture* texture, const ImageEntry& entry, bool transparent) {
  const Backend& backend = GetBackend();
  const bool alpha = backend.blendMode == 1;
  // An opaque entry blends only when the blend mode is on with a value below 255: 128 blends, 255
  // does not. Any other entry blends when the caller asks for transparency or the mode is on.
  const bool blend = entry.opaque ? alpha && backend.blendValue < 255 : transparent || alpha;
  // These settings stay on the texture, which grid cells share, so they have to be set again
  // before each draw.
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha ? backend.blendValue : 255));
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(backend.brightRed), static_cast<Uint8>(backend.brightGreen),
                         static_cast<Uint8>(backend.brightBlue));
  SDL_SetTextureScaleMode(texture, backend.bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return blend;
}

// The mirrored texture of the picture, made from its pixels the first time; null when it cannot be.
SDL_Texture* MirroredTexture(TextureHolder& holder) {
  if (holder.mirrorTried) return holder.mirrored;
  holder.mirrorTried = true;
  SDL_Renderer* renderer = GetBackend().renderer;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  if (!ReadTexturePixels(renderer, holder.texture, width, height, pixels)) return nullptr;
  for (int y = 0; y < height; ++y) {
    // Each row is reversed over the full texture width, not cell by cell, so a cell lies at
    // another x in the mirrored texture; DrawImageRotated works it out.
    uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
    std::reverse(row, row + width);
  }
  holder.mirrored = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (holder.mirrored) SDL_UpdateTexture(holder.mirrored, nullptr, pixels.data(), width * 4);
  return holder.mirrored;
}

DecodedImage* PixelImageOf(int handle) {
  if (handle < 1 || handle > static_cast<int>(pixelImages.size())) return nullptr;
  return pixelImages[handle - 1].get();
}

}  // namespace

void ImagesEnd() {
  // Kept turns are dropped before the textures they were drawn from. Destroying a renderer frees
  // its textures too, so this function must run while the renderer still exists.
  ForgetKeptTurns(0);
  images.clear();
  pixelImages.clear();
}

int LoadImage(const char* path) {
  DecodedImage picture;
  if (!LoadPicture(path, picture)) return -1;
  auto texture = MakeTexture(picture);
  if (!texture) return -1;
  const SDL_Rect whole{0, 0, picture.width, picture.height};
  return AddImage(std::move(texture), whole, Opaque(picture, whole));
}

int LoadImageGrid(const char* path, int count, int columns, int rows, int cellWidth, int cellHeight, int* handles) {
  if (!handles || count < 1) return -1;
  // Set before the other checks, so that after a later failure the caller finds -1 in all count
  // handles.
  std::fill(handles, handles + count, -1);
  if (columns < 1 || rows < 1 || cellWidth < 1 || cellHeight < 1 || count > columns * rows) return -1;
  DecodedImage picture;
  if (!LoadPicture(path, picture)) return -1;
  if (columns * cellWidth > picture.width || rows * cellHeight > picture.height) return -1;
  auto texture = MakeTexture(picture);
  if (!texture) return -1;
  for (int i = 0; i < count; ++i) {
    // Cells are numbered row by row: with 4 columns of 32 by 32 cells, cell 6 starts at x = 2 * 32
    // = 64, y = 1 * 32 = 32.
    const SDL_Rect cell{(i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight};
    // Opacity is judged per cell, so one see-through cell does not make its neighbours blend.
    handles[i] = AddImage(texture, cell, Opaque(picture, cell));
  }
  return 0;
}

int DeleteImage(int handle) {
  if (!EntryOf(handle)) return -1;
  // The slot can be reused at once, so what was kept under this handle must go before a new
  // picture gets the same number.
  ForgetKeptTurns(handle);
  images[handle - 1] = ImageEntry{};
  return 0;
}

int GetImageSize(int handle, int* width, int* height) {
  const ImageEntry* entry = EntryOf(handle);
  // An unknown handle gives the size 0 by 0 as well as -1; either pointer may be null.
  if (width) *width = entry ? entry->source.w : 0;
  if (height) *height = entry ? entry->source.h : 0;
  return entry ? 0 : -1;
}

int DrawImage(int x, int y, int handle, int transparent) {
  const ImageEntry* entry = EntryOf(handle);
  Backend& backend = GetBackend();
  // An unknown handle is an error (-1), while a good one with pixel drawing switched off counts as
  // success.
  if (!entry || !backend.drawPixels) return entry ? 0 : -1;
  const bool blend = PrepareTexture(entry->texture->texture, *entry, transparent != 0);
  const SDL_Rect target{x, y, entry->source.w, entry->source.h};
  // This must come before the copy. An unblended picture that covers the canvas replaces all its
  // pixels, and the argument says so.
  SettleCanvasClear(!blend && CoversCanvas(target));
  CanvasCopy(entry->texture->texture, &entry->source, target);
  return 0;
}

int DrawImageRotated(double x, double y, double scale, double radians, int handle, int transparent, int mirrored) {
  const ImageEntry* entry = EntryOf(handle);
  Backend& backend = GetBackend();
  if (!entry || !backend.drawPixels) return entry ? 0 : -1;
  SettleCanvasClear();
  const float w = static_cast<float>(entry->source.w * scale);
  const float h = static_cast<float>(entry->source.h * scale);
  // x and y name the centre. A picture 65 wide at x = 100 starts at 67.5, which is no whole pixel
  // and so misses the plain copy below.
  const SDL_FRect target{static_cast<float>(x) - w / 2, static_cast<float>(y) - h / 2, w, h};
  // Neither turned nor scaled, on whole pixels: a plain copy, from the mirrored picture when mirrored
  // (the same pixels as the mirroring copy gives, for much less work).
  if (radians == 0.0 && scale == 1.0 && target.x == std::floor(target.x) && target.y == std::floor(target.y)) {
    SDL_Texture* texture = entry->texture->texture;
    SDL_Rect source = entry->source;
    if (mirrored) {
      texture = MirroredTexture(*entry->texture);
      int width = 0;
      if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
      // Mirroring moves the cell to the other side: in a texture 128 wide, a cell at x 0 with
      // width 32 is found at 128 - 0 - 32 = 96. If no mirrored texture could be made, the value
      // goes unused and the turning copy below draws the picture.
      source.x = width - source.x - source.w;
    }
    if (texture) {
      PrepareTexture(texture, *entry, transparent != 0);
      const SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y), entry->source.w, entry->source.h};
      CanvasCopy(texture, &source, whole, true);
      return 0;
    }
  }
  PrepareTexture(entry->texture->texture, *entry, transparent != 0);
  const double degrees = radians * 180.0 / M_PI;
  // DrawKeptTurn returns true when it has done the drawing; otherwise the picture is turned
  // afresh.
  if (DrawKeptTurn({handle, entry->texture->texture, entry->source, target, degrees, mirrored != 0})) return 0;
  CanvasCopyTurned(entry->texture->texture, entry->source, target, degrees, mirrored != 0);
  return 0;
}

int DrawRect(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
  Backend& backend = GetBackend();
  if (!backend.renderer || !backend.drawPixels) return 0;
  SettleCanvasClear();
  // Brightness scales each channel with integer division, rounding down: 200 at brightness 128
  // gives 25600 / 255 = 100. Pictures get theirs through the texture's colour modulation instead.
  const int red = static_cast<int>((colour >> 16) & 0xFF) * backend.brightRed / 255;
  const int green = static_cast<int>((colour >> 8) & 0xFF) * backend.brightGreen / 255;
  const int blue = static_cast<int>(colour & 0xFF) * backend.brightBlue / 255;
  const int alpha = backend.blendMode == 1 ? backend.blendValue : 255;
  SDL_SetRenderDrawBlendMode(backend.renderer, backend.blendMode == 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(backend.renderer, static_cast<Uint8>(red), static_cast<Uint8>(green),
                         static_cast<Uint8>(blue), static_cast<Uint8>(alpha));
  // The corners may come in either order. The larger coordinate lies outside the box: x from 10 to
  // 20 gives a width of 10, columns 10 to 19.
  const SDL_Rect box{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  CanvasRect(box, filled != 0);
  return 0;
}

// Packs 0xRRGGBB, the layout DrawRect takes apart. Channels out of range are clamped first so they
// cannot spill into each other: 300, -5, 16 gives 0xFF0010.
unsigned MakeColor(int red, int green, int blue) {
  return (static_cast<unsigned>(Clamp255(red)) << 16) | (static_cast<unsigned>(Clamp255(green)) << 8) |
         static_cast<unsigned>(Clamp255(blue));
}

// Any mode but 1 turns blending off. The value is stored in either case, but the drawing here uses
// it only in mode 1.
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
  // A picture without a palette is refused, since the palette functions would have nothing to work
  // on.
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
  // Changes only the palette held in memory. Images already made from this pixel image have their
  // own textures and keep their colours.
  picture->palette[index] = {static_cast<uint8_t>(Clamp255(red)), static_cast<uint8_t>(Clamp255(green)),
                             static_cast<uint8_t>(Clamp255(blue)), static_cast<uint8_t>(Clamp255(alpha))};
  return 0;
}

int ImageFromPixelImage(int pixelImage) {
  DecodedImage* picture = PixelImageOf(pixelImage);
  if (!picture) return -1;
  // The palette has to be expanded before MakeTexture and Opaque, which both work on the rgba
  // bytes, for edited colours and alpha to show in the new image.
  ExpandPalette(*picture);
  auto texture = MakeTexture(*picture);
  if (!texture) return -1;
  const SDL_Rect whole{0, 0, picture->width, picture->height};
  return AddImage(std::move(texture), whole, Opaque(*picture, whole));
}

int DeleteAllPixelImages() {
  // Old handles become invalid and numbering starts again at 1; images made from the pixel images
  // live on in their own slots.
  pixelImages.clear();
  return 0;
}
