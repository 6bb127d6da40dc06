/*
 * Moves the assist options between three forms: the typed struct, the keys of the settings file
 * and the header comment of an input log. The conversions work on the structs they are handed and
 * never touch the global defined here. Both readers accept a speed only if ValidGameSpeed does,
 * and the log writer and log reader share one tag, so a header written here can be read back.
 */
#include "shell/assist_settings.h"

#include <sstream>

#include "shell/settings_file.h"

AssistSettings assistSettings;

namespace {

constexpr const char* kSpeedKey = "game_speed";
constexpr const char* kEnergyKey = "unlimited_energy";
constexpr const char* kDamageKey = "no_damage";
constexpr const char* kHeaderTag = "assists:";

}  // namespace

// Compares against a default-built struct, so a field added to AssistSettings counts here without
// a change, though the log header needs its own word for it.
bool AnyAssist(const AssistSettings& assists) { return !(assists == AssistSettings{}); }

bool ValidGameSpeed(int percent) {
  return percent >= kSlowestGameSpeed && percent <= 100 && percent % kGameSpeedStep == 0;
}

AssistSettings AssistSettingsFrom(const SettingsFile& file) {
  AssistSettings assists;
  const int speed = SettingInt(file, kSpeedKey, kSlowestGameSpeed, 100, 100);
  // A stored 75 lies within the bounds but is no multiple of 10, so the default of 100 stays.
  if (ValidGameSpeed(speed)) assists.gameSpeed = speed;
  assists.unlimitedEnergy = SettingInt(file, kEnergyKey, 0, 1, 0) == 1;
  assists.noDamage = SettingInt(file, kDamageKey, 0, 1, 0) == 1;
  return assists;
}

void StoreAssistSettings(SettingsFile& file, const AssistSettings& assists) {
  SetSettingValue(file, kSpeedKey, std::to_string(assists.gameSpeed));
  SetSettingValue(file, kEnergyKey, assists.unlimitedEnergy ? "1" : "0");
  SetSettingValue(file, kDamageKey, assists.noDamage ? "1" : "0");
}

std::string AssistLogHeader(const AssistSettings& assists) {
  if (!AnyAssist(assists)) return "";
  std::string header = std::string("# ") + kHeaderTag;
  if (assists.gameSpeed != 100) header += " game-speed " + std::to_string(assists.gameSpeed);
  if (assists.noDamage) header += " no-damage";
  if (assists.unlimitedEnergy) header += " unlimited-energy";
  return header;
}

bool AssistsFromLogComments(const std::vector<std::string>& comments, AssistSettings& assists, std::string& error) {
  assists = AssistSettings{};
  for (const std::string& comment : comments) {
    const std::string line = Trim(comment);
    // Matches only at position 0, so a comment that mentions the tag further on is skipped.
    if (line.rfind(kHeaderTag, 0) != 0) continue;
    std::istringstream words(line.substr(std::string(kHeaderTag).size()));
    std::string word;
    while (words >> word) {
      if (word == "no-damage") {
        assists.noDamage = true;
      } else if (word == "unlimited-energy") {
        assists.unlimitedEnergy = true;
      } else if (word == "game-speed") {
        int percent = 0;
        // The number must follow as the next word: "game-speed 70" passes, while "game-speed 75"
        // or a missing number fails. Words read before an error stay applied in `assists`, so
        // callers should use it only when the result is true.
        if (!(words >> percent) || !ValidGameSpeed(percent)) {
          error = "the assists header asks for a game speed that is not 50 to 100 in steps of 10";
          return false;
        }
        assists.gameSpeed = percent;
      } else {
        error = "the assists header names an unknown assist: " + word;
        return false;
      }
    }
  }
  return true;
}
