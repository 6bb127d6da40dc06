#include "story/portraits.h"

#include <string>

#include "platform/images.h"

namespace {

constexpr int kGroupCount = 4;
constexpr int kPicturesPerGroup = 4;

// Files under "dat\Image\Story\", by group (heroine, her male double, the elder, the enemy ninja).
// nullptr: the group has no such picture.
constexpr const char* kPortraitFiles[kGroupCount][kPicturesPerGroup] = {
    {"はじめちゃんA.png", "はじめちゃんB.png", "はじめちゃんC.png", "はじめちゃんD.png"},
    {"はじめA.png", "はじめB.png", nullptr, nullptr},
    {"爺A.png", "爺B.png", "爺C.png", nullptr},
    {"NINJAA.png", "NINJAB.png", "NINJAC.png", nullptr},
};

int portraitImages[kGroupCount][kPicturesPerGroup] = {};

}  // namespace

void LoadPortraits() {
  for (int group = 0; group < kGroupCount; ++group) {
    for (int index = 0; index < kPicturesPerGroup; ++index) {
      const char* file = kPortraitFiles[group][index];
      if (!file) continue;
      const std::string path = std::string("dat\\Image\\Story\\") + file;
      portraitImages[group][index] = LoadImage(path.c_str());
    }
  }
}

int GetPortrait(int index, int group) {
  if (group < 0 || group >= kGroupCount || index < 0 || index >= kPicturesPerGroup) return 0;
  return portraitImages[group][index];
}
