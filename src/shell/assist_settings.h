#pragma once
// The assist options: tools that make a stage easier to learn, all off by default. The world can
// run slower (50 to 100 % in steps of 10; the menus keep their pace), the jets can never run dry,
// and hazards can keep pushing without taking health. Kept in "settings.txt" as "game_speed",
// "unlimited_energy" and "no_damage"; an input log recorded with any of them names them in a
// header comment, so that playing the log applies them again.
#include <string>
#include <vector>

struct SettingsFile;

constexpr int kSlowestGameSpeed = 50;
constexpr int kGameSpeedStep = 10;

struct AssistSettings {
  int gameSpeed = 100;  // percent of the world's speed
  bool unlimitedEnergy = false;
  bool noDamage = false;
  bool operator==(const AssistSettings&) const = default;
};

// The assists of this run: from settings.txt, or from the played log, then the command line.
extern AssistSettings assistSettings;

// True when any assist is on (the results panel shows a mark then).
bool AnyAssist(const AssistSettings& assists);
// True for 50, 60, ..., 100.
bool ValidGameSpeed(int percent);

// The typed view of the keys in settings.txt; anything unreadable is the assist's default (off).
AssistSettings AssistSettingsFrom(const SettingsFile& file);
void StoreAssistSettings(SettingsFile& file, const AssistSettings& assists);

// The header comment naming the assists, "# assists: game-speed 70 no-damage unlimited-energy";
// empty when none is on.
std::string AssistLogHeader(const AssistSettings& assists);
// The assists named by a log's comment lines (each without its '#'); defaults when none names them.
// A header that names something unknown or a speed out of range gives false with a message.
bool AssistsFromLogComments(const std::vector<std::string>& comments, AssistSettings& assists, std::string& error);
