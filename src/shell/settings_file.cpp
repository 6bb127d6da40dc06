/*
 * Keeps settings as an ordered list of key and value pairs and converts it to and from text.
 * LoadSettingsFile replaces the shared settingsFile, lookups and changes work on the list in
 * memory, and changes reach the disk only through SaveSettingsFile.
 */
#include "shell/settings_file.h"

#include <charconv>

#include "platform/run_options.h"
#include "platform/save_folder.h"
#include "shell/kept_file.h"

SettingsFile settingsFile;

namespace {

// Anything larger is not our settings file; it is not even read.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

KeptFile keptSettings{kSettingsFileName, "the settings hold for this run only", "the default settings apply",
                      "no settings are saved"};

}  // namespace

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  // For " a b " first is 1 and the last non-blank is 3, so 3 characters are kept: "a b".
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

SettingsFile ParseSettings(const std::string& text) {
  SettingsFile file;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // After a last line without a newline this is size + 1, which ends the loop.
    start = end + 1;
    // The empty test must come first, since a blank line has no first character to compare.
    // Skipped lines are not stored, so the next save writes the file without them.
    if (Trim(line).empty() || Trim(line)[0] == '#') continue;
    // Only the first '=' splits: "a = b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, equals));
    if (key.empty()) continue;
    // A repeated key overwrites the earlier value but keeps its place in the list.
    SetSettingValue(file, key, Trim(line.substr(equals + 1)));
  }
  return file;
}

std::string FormatSettings(const SettingsFile& file) {
  std::string text = "# すずくも settings beyond config.dat; one \"key = value\" a line\n";
  for (const SettingLine& line : file.lines) text += line.key + " = " + line.value + "\n";
  return text;
}

std::string SettingValue(const SettingsFile& file, const std::string& key, const std::string& fallback) {
  for (const SettingLine& line : file.lines) {
    if (line.key == key) return line.value;
  }
  return fallback;
}

void SetSettingValue(SettingsFile& file, const std::string& key, const std::string& value) {
  std::string oneLine = value;
  for (char& c : oneLine) {
    // A line break inside a value would be read back as the start of another line.
    if (c == '\n' || c == '\r') c = ' ';
  }
  for (SettingLine& line : file.lines) {
    if (line.key == key) {
      line.value = oneLine;
      return;
    }
  }
  file.lines.push_back({key, oneLine});
}

int SettingInt(const SettingsFile& file, const std::string& key, int lo, int hi, int fallback) {
  const std::string text = SettingValue(file, key, "");
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "12x" stops at the x and gives the fallback, as does a value
  // too big for int. Out of range is not clamped either: with 0 to 100, "101" gives the fallback.
  if (text.empty() || error != std::errc{} || rest != end || value < lo || value > hi) return fallback;
  return value;
}

void LoadSettingsFile() {
  // Emptied before reading, so a missing or unreadable file leaves no entries and each lookup
  // returns its fallback.
  settingsFile = SettingsFile{};
  std::vector<unsigned char> bytes;
  std::string reason;
  switch (ReadKeptFile(keptSettings, bytes, kMaxSettingsBytes, reason)) {
    case LocalFileStatus::kMissing:
    case LocalFileStatus::kUnreadable:
      break;
    case LocalFileStatus::kRead:
      settingsFile = ParseSettings(std::string(bytes.begin(), bytes.end()));
      break;
  }
}

void SaveSettingsFile() {
  const std::string text = FormatSettings(settingsFile);
  WriteKeptFile(keptSettings, std::vector<unsigned char>(text.begin(), text.end()));
}
