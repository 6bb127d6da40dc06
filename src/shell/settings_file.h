#pragma once
// "settings.txt": the settings beyond the twelve bytes of "config.dat" (the language, the key
// layout, the assist options), kept beside it in the save folder. One "key = value" line each,
// '#' starts a comment. Keys the game does not know are kept as they stand when it saves, so an
// older copy never drops what a newer one wrote. A missing file means every setting at its
// default; the file is written only when a setting is changed, so a player who never changes one
// never gets the file. Each feature keeps its own typed view of its keys (see the callers).
#include <string>
#include <vector>

constexpr const char* kSettingsFileName = "settings.txt";

struct SettingLine {
  std::string key;
  std::string value;
};

struct SettingsFile {
  std::vector<SettingLine> lines;  // in file order
};

// The settings of this run, read by LoadSettingsFile.
extern SettingsFile settingsFile;

// `text` without the blanks (spaces, tabs, carriage returns) around it, as keys, values and the
// words of a log's header comments are read.
std::string Trim(const std::string& text);
// Parses the text of a settings file. Lines without '=' and empty keys are skipped; a key that
// appears twice keeps its last value. Surrounding blanks of keys and values are dropped.
SettingsFile ParseSettings(const std::string& text);
// The text of a settings file, one line per key in order.
std::string FormatSettings(const SettingsFile& file);

// The value of a key, or `fallback` when the file does not name it.
std::string SettingValue(const SettingsFile& file, const std::string& key, const std::string& fallback);
// Sets (or adds) a key. Values are one line: line breaks are replaced by blanks.
void SetSettingValue(SettingsFile& file, const std::string& key, const std::string& value);
// An integer setting within [lo, hi]; anything else (missing, not a number, out of range) gives
// `fallback`.
int SettingInt(const SettingsFile& file, const std::string& key, int lo, int hi, int fallback);

// Reads "settings.txt" from the save folder into `settingsFile` (empty when there is none). One
// that is there but cannot be read is left alone for the run and said once, like "config.dat".
void LoadSettingsFile();
// Writes `settingsFile` whole; a failure is said once and the game goes on.
void SaveSettingsFile();
