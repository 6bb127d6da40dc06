#pragma once
// The language the game speaks: Japanese, its own, or English from the "en" overlay of the data
// pack. Chosen once at start-up from the command line, the settings file and the locale; saves,
// replays and scores never depend on it.
#include <array>
#include <string>
#include <vector>

#include "shell/settings_file.h"

enum class Language { kJapanese, kEnglish };

// The language of this run (set by ApplyLanguage).
extern Language gameLanguage;

// The settings key that keeps the player's choice ("ja" or "en"; absent: from the locale).
constexpr const char* kLanguageSettingKey = "language";

// The language the locale asks for, from the values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG in
// this order: the first one set decides (LANGUAGE may list several, its first counts); Japanese
// when it names "ja", English for anything else, and English when none is set.
Language LanguageFromLocale(const std::array<std::string, 4>& values);
// "ja" or "en" into a language; false for anything else.
bool ParseLanguageName(const std::string& name, Language& language);
const char* LanguageName(Language language);

// The language of a run: `commandLine` ("ja", "en", or empty when not given) wins, then the
// settings file's choice, then the locale. A settings value that is neither "ja" nor "en" is said
// once and the locale decides.
Language ChooseLanguage(const std::string& commandLine, const SettingsFile& settings, Language fromLocale);

// The language-bound files below "dat\" whose absence from the overlay is worth saying: every
// dialogue script, and the pictures with words that the lists in the overlay name.
std::vector<std::string> LanguageBoundFiles();

// Makes `language` the game's: sets `gameLanguage` and turns the data overlay on or off.
void ApplyLanguage(Language language);

// The window's title in a language.
inline const char* WindowTitleIn(Language language) { return language == Language::kEnglish ? "Suzukumo" : "すずくも"; }

// The text for the game's language.
inline const char* InGameLanguage(const char* japanese, const char* english) {
  return gameLanguage == Language::kEnglish ? english : japanese;
}
