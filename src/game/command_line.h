#pragma once
// The program's command line.
#include <string>
#include <utility>
#include <vector>

#include "platform/option_table.h"
#include "shell/archive_key.h"

struct CommandLine {
  bool askScreenMode = true;   // false once --window or --fullscreen decided it
  bool windowed = true;
  bool headless = false;
  bool help = false;
  std::string dataFolder;      // empty: found next to the program, then the working directory
  std::string inputLog;
  std::string recordLog;
  std::vector<std::pair<long, std::string>> screenshots;
  int stageArea = 0;           // --stage AREA-STAGE: play that stage in practice, then end; 0 = none
  int stageNumber = 0;
  int character = 1;           // --character N: 1..4
  int gameSpeed = 0;           // --game-speed PERCENT; 0 = not given
  bool noDamage = false;       // --no-damage
  bool unlimitedEnergy = false;  // --unlimited-energy
  std::string archiveKey = kGameArchiveKey;
  std::string language;        // --language ja|en; empty: the settings file, then the locale
  std::vector<std::string> probes;  // data files to load at start-up and report on (headless checks)
  std::string saveFolder;      // --save-folder DIR: where the save and the settings are kept
  bool partialData = false;    // --partial-data: play on when data files are missing
};

// The game's options, each setting its part of `line`: the one table that reads the command line and
// writes the help and the manual page's OPTIONS section.
std::vector<CommandOption> GameOptions(CommandLine& line);
// False with a message for a command line that cannot be used.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);
// The format of input logs, in English or in Japanese: the help and the manual page's INPUT LOGS.
std::string InputLogHelp(bool japanese);
// The --help text: the options, the input log format and where the save is kept.
std::string UsageText();
