#include "frontend/config_language.h"

#include <cstdlib>

#include "frontend/practice_menu.h"
#include "platform/images.h"
#include "platform/screen.h"
#include "shell/effects.h"
#include "shell/settings_file.h"
#include "stage/item_images.h"

namespace {

// The buttons of Config.png: centres, half sizes.
constexpr int kJapaneseX = 622;
constexpr int kEnglishX = 722;
constexpr int kButtonY = 52;
constexpr int kHalfWidth = 46;
constexpr int kHalfHeight = 20;

bool InButton(int centreX, int x, int y) {
  return std::abs(x - centreX) <= kHalfWidth && std::abs(y - kButtonY) <= kHalfHeight;
}

}  // namespace

Language LanguageChoiceAt(int x, int y, Language current) {
  if (InButton(kJapaneseX, x, y)) return Language::kJapanese;
  if (InButton(kEnglishX, x, y)) return Language::kEnglish;
  return current;
}

void DrawLanguageChoice(Language chosen) {
  const int cx = chosen == Language::kEnglish ? kEnglishX : kJapaneseX;
  const unsigned pink = MakeColor(255, 111, 145);
  // a rim three pixels wide just outside the button
  for (int k = 0; k < 3; ++k) {
    DrawRect(cx - kHalfWidth - 3 - k, kButtonY - kHalfHeight - 3 - k, cx + kHalfWidth + 4 + k,
             kButtonY + kHalfHeight + 4 + k, pink, 0);
  }
}

void ApplyLanguageChoice(Language chosen) {
  if (chosen == gameLanguage) return;
  ApplyLanguage(chosen);
  SetWindowTitle(WindowTitleIn(chosen));
  // The screens load their pictures when they open; these few live for the whole run.
  DeleteImage(practiceBackground);
  LoadPracticeImages();
  for (int& image : effectImages) DeleteImage(image);
  LoadEffectImages();
  LoadGoalImages();
  SetSettingValue(settingsFile, kLanguageSettingKey, LanguageName(chosen));
  SaveSettingsFile();
}
