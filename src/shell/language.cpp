/*
 * Decides the language of a run and points the data files at it. ChooseLanguage takes the locale's
 * answer as an argument, so LanguageFromLocale has to be asked first; ApplyLanguage then puts a
 * choice into effect.
 */
#include "shell/language.h"

#include <vector>

#include "platform/files.h"
#include "platform/run_options.h"

Language gameLanguage = Language::kJapanese;

namespace {

// The overlay folder of English below dat/.
constexpr const char* kEnglishFolder = "en";

// Lists in the English overlay of the pictures that carry words, one path below "dat\" a line
// (written by the picture builds).
constexpr const char* kBoundPictureLists[] = {"dat\\en\\Image\\words-screens.txt", "dat\\en\\Image\\words-stage.txt"};

}  // namespace

Language LanguageFromLocale(const std::array<std::string, 4>& values) {
  for (const std::string& value : values) {
    // An empty value counts as not set: {"", "", "ja_JP.UTF-8", "en"} is decided by the third.
    if (value.empty()) continue;
    // "ja", "ja_JP.UTF-8", "ja:en" name Japanese; "jam" or "C" do not.
    const size_t end = value.find_first_of("_.@:");
    // Without a separator end is npos and the whole value is compared, so "jam" stays "jam", while
    // "ja:en" is cut at 2 to "ja".
    return value.substr(0, end) == "ja" ? Language::kJapanese : Language::kEnglish;
  }
  return Language::kEnglish;
}

bool ParseLanguageName(const std::string& name, Language& language) {
  if (name == "ja") {
    language = Language::kJapanese;
  } else if (name == "en") {
    language = Language::kEnglish;
  } else {
    return false;
  }
  return true;
}

const char* LanguageName(Language language) { return language == Language::kEnglish ? "en" : "ja"; }

Language ChooseLanguage(const std::string& commandLine, const SettingsFile& settings, Language fromLocale) {
  Language chosen = fromLocale;
  // A failed parse leaves chosen untouched, and an unknown word here passes on to the settings
  // without a message.
  if (ParseLanguageName(commandLine, chosen)) return chosen;
  const std::string kept = SettingValue(settings, kLanguageSettingKey, "");
  if (kept.empty()) return fromLocale;
  if (ParseLanguageName(kept, chosen)) return chosen;
  static bool said = false;
  if (!said) {
    ReportProblem("settings.txt: language = " + kept + " is neither ja nor en; the locale decides");
    said = true;
  }
  return fromLocale;
}

std::vector<std::string> LanguageBoundFiles() {
  std::vector<std::string> bound = {"txt\\"};
  for (const char* list : kBoundPictureLists) {
    std::vector<unsigned char> bytes;
    // A list that cannot be read adds nothing; the other one still counts.
    if (!ReadDataFile(list, bytes)) continue;
    std::string line;
    for (const unsigned char c : bytes) {
      // Either character ends a line, so "\r\n" makes an extra empty line, which is dropped.
      if (c == '\n' || c == '\r') {
        if (!line.empty()) bound.push_back(line);
        line.clear();
      } else {
        line += static_cast<char>(c);
      }
    }
    if (!line.empty()) bound.push_back(line);
  }
  return bound;
}

void ApplyLanguage(Language language) {
  gameLanguage = language;
  // Cleared first, so Japanese ends with no overlay and the lists for English are read before the
  // new one is set.
  SetLanguageOverlay("", {});
  if (language == Language::kEnglish) SetLanguageOverlay(kEnglishFolder, LanguageBoundFiles());
}
