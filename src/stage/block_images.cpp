#include <map>
#include <string>

#include "platform/images.h"
#include "stage/blocks.h"

int blockSelectImage = -1;

namespace {

// The picture of each creation kind; kinds without a picture are absent.
std::map<int, int> blockImages;

// One block picture file and the variant each kind takes from it. A variant m copies the colours
// of palette entries 16m to 16m + 15 over entries 0 to 15.
struct BlockFile {
  int number;
  struct Use {
    int kind;
    int variant;
  } uses[12];
};

constexpr BlockFile kBlockFiles[] = {
    {1, {{1, 0}, {2, 1}, {3, 2}, {-1, 3}, {-2, 4}, {-3, 5}, {-4, 3}, {-5, 4}, {-6, 5}, {-7, 3}, {-8, 4}, {-9, 5}}},
    {4, {{4, 0}, {5, 1}, {6, 2}}},
    {7, {{7, 0}, {8, 1}, {9, 2}}},
    {11, {{11, 0}, {12, 1}, {13, 2}}},
    {14, {{14, 0}, {15, 1}, {16, 2}}},
    {21, {{21, 0}, {22, 1}, {23, 2}}},
    {24, {{24, 0}, {25, 1}, {26, 2}}},
    {-11, {{-11, 0}, {-12, 1}, {-13, 2}, {-31, 3}, {-32, 4}, {-33, 5}, {-51, 6}, {-52, 7}, {-53, 8}}},
    {-14, {{-14, 0}, {-15, 1}, {-16, 2}, {-34, 3}, {-35, 4}, {-36, 5}, {-54, 6}, {-55, 7}, {-56, 8}}},
    {-17, {{-17, 0}, {-18, 1}, {-19, 2}, {-37, 3}, {-38, 4}, {-39, 5}, {-57, 6}, {-58, 7}, {-59, 8}}},
    {-21, {{-21, 0}, {-22, 1}, {-23, 2}, {-41, 3}, {-42, 4}, {-43, 5}, {-61, 6}, {-62, 7}, {-63, 8}}},
    {-24, {{-24, 0}, {-25, 1}, {-26, 2}, {-44, 3}, {-45, 4}, {-46, 5}, {-64, 6}, {-65, 7}, {-66, 8}}},
    {-27, {{-27, 0}, {-28, 1}, {-29, 2}, {-47, 3}, {-48, 4}, {-49, 5}, {-67, 6}, {-68, 7}, {-69, 8}}},
};

void LoadBlockFile(const BlockFile& file) {
  const std::string path = "dat\\Image\\Game\\Block\\Block" + std::to_string(file.number) + ".png";
  const int pixels = LoadPixelImage(path.c_str());
  // Variants are made in increasing order from the same picture, each one once.
  std::map<int, int> variantImages;
  for (int variant = 0; variant <= 8; ++variant) {
    bool used = false;
    for (const auto& use : file.uses) used = used || (use.kind != 0 && use.variant == variant);
    if (!used) continue;
    if (pixels > 0 && variant > 0) {
      for (int entry = 0; entry < 16; ++entry) {
        int r = 0, g = 0, b = 0, a = 0, keepAlpha = 255, ignore = 0;
        GetPaletteColor(pixels, 16 * variant + entry, &r, &g, &b, &ignore);
        GetPaletteColor(pixels, entry, &ignore, &ignore, &ignore, &keepAlpha);
        a = keepAlpha;
        SetPaletteColor(pixels, entry, r, g, b, a);
      }
    }
    variantImages[variant] = pixels > 0 ? ImageFromPixelImage(pixels) : -1;
  }
  for (const auto& use : file.uses) {
    if (use.kind != 0) blockImages[use.kind] = variantImages[use.variant];
  }
}

}  // namespace

void LoadBlockImages() {
  blockImages.clear();
  for (const BlockFile& file : kBlockFiles) LoadBlockFile(file);
  blockSelectImage = LoadImage("dat\\Image\\Game\\BlockSelecting.png");
  DeleteAllPixelImages();
}

int BlockImageOf(int kind) {
  const auto found = blockImages.find(kind);
  return found == blockImages.end() ? -1 : found->second;
}
