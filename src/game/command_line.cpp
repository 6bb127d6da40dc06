#include "game/command_line.h"

#include "shell/assist_settings.h"

namespace {

// A frame number far beyond any run, small enough that no count of frames overflows near it.
constexpr long kMaxScreenshotFrame = 2147483647;

// The value of a run of decimal digits (no sign, no spaces) up to `limit`; 0 for anything else.
long WholeNumber(const std::string& text, long limit) {
  if (text.empty() || text.size() > 10) return 0;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= limit ? value : 0;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error) {
  line = CommandLine{};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = option + " needs a value";
        return false;
      }
      out = argv[++i];
      if (out.empty()) {
        error = option + " needs a value, not an empty one";
        return false;
      }
      return true;
    };
    if (option == "--window") {
      line.askScreenMode = false;
      line.windowed = true;
    } else if (option == "--fullscreen") {
      line.askScreenMode = false;
      line.windowed = false;
    } else if (option == "--headless") {
      line.headless = true;
    } else if (option == "--help" || option == "-h") {
      line.help = true;
    } else if (option == "--data") {
      if (!value(line.dataFolder)) return false;
    } else if (option == "--input") {
      if (!value(line.inputLog)) return false;
    } else if (option == "--record") {
      if (!value(line.recordLog)) return false;
    } else if (option == "--archive-key") {
      if (!value(line.archiveKey)) return false;
    } else if (option == "--language") {
      if (!value(line.language)) return false;
      if (line.language != "ja" && line.language != "en") {
        error = "--language takes ja or en";
        return false;
      }
    } else if (option == "--save-folder") {
      if (!value(line.saveFolder)) return false;
    } else if (option == "--partial-data") {
      line.partialData = true;
    } else if (option == "--probe") {
      if (!value(line.probes.emplace_back())) return false;
    } else if (option == "--screenshot") {
      std::string frameAndPath;
      if (!value(frameAndPath)) return false;
      const size_t colon = frameAndPath.find(':');
      const long frame = colon == std::string::npos ? 0 : WholeNumber(frameAndPath.substr(0, colon), kMaxScreenshotFrame);
      if (frame < 1 || colon + 1 >= frameAndPath.size()) {
        error = "--screenshot takes FRAME:PATH with a frame from 1 to " + std::to_string(kMaxScreenshotFrame);
        return false;
      }
      for (const auto& [taken, path] : line.screenshots) {
        if (taken == frame) {
          error = "--screenshot: frame " + std::to_string(frame) + " is already saved to " + path;
          return false;
        }
      }
      line.screenshots.emplace_back(frame, frameAndPath.substr(colon + 1));
    } else if (option == "--stage") {
      std::string text;
      if (!value(text)) return false;
      // Exactly one digit each: "+1-+1", " 1-1" or "4294967297-1" are not stages.
      if (text.size() != 3 || text[0] < '1' || text[0] > '8' || text[1] != '-' || text[2] < '1' || text[2] > '4') {
        error = "--stage takes AREA-STAGE, area 1 to 8 and stage 1 to 4";
        return false;
      }
      line.stageArea = text[0] - '0';
      line.stageNumber = text[2] - '0';
    } else if (option == "--character") {
      std::string text;
      if (!value(text)) return false;
      if (text.size() != 1 || text[0] < '1' || text[0] > '4') {
        error = "--character takes 1 to 4";
        return false;
      }
      line.character = text[0] - '0';
    } else if (option == "--game-speed") {
      std::string text;
      if (!value(text)) return false;
      const long percent = WholeNumber(text, 100);
      if (!ValidGameSpeed(static_cast<int>(percent))) {
        error = "--game-speed takes 50 to 100 in steps of 10";
        return false;
      }
      line.gameSpeed = static_cast<int>(percent);
    } else if (option == "--no-damage") {
      line.noDamage = true;
    } else if (option == "--unlimited-energy") {
      line.unlimitedEnergy = true;
    } else {
      error = "unknown option " + option;
      return false;
    }
  }
  return true;
}

const char* UsageText() {
  return "usage: suzukumo [options]\n"
         "  --window            start in a window (no start-up question)\n"
         "  --fullscreen        start full screen (no start-up question)\n"
         "  --language ja|en    the language of the game (default: the configuration's choice, else the\n"
         "                      locale: LANGUAGE, LC_ALL, LC_MESSAGES, LANG; Japanese for ja)\n"
         "  --data DIR          the folder that holds dat/ (default: next to the program, then here,\n"
         "                      then the installed data)\n"
         "  --headless          no window, no sound, no frame pacing; prints a JSON summary at exit\n"
         "  --input FILE        play the pointer and keys of every frame from an input log\n"
         "  --record FILE       write the input of every frame as an input log\n"
         "  --screenshot N:PATH save frame N (counted from 1) as a PNG; may be repeated for other frames\n"
         "  --stage A-S         play stage S of area A in practice right away, then end\n"
         "  --character N       the character of --stage: 1 heroine, 2 her double, 3 the elder,\n"
         "                      4 the heroine's fragile route (default 1)\n"
         "  --game-speed PERCENT  assist: the world runs at 50 to 100 percent (steps of 10)\n"
         "  --no-damage         assist: hazards still push, health never drops\n"
         "  --unlimited-energy  assist: the jets never run dry\n"
         "  --archive-key KEY   the key string of the data archives (default: the game's own)\n"
         "  --probe PATH        load a data file (dat\\...) at start-up through the game's loaders and\n"
         "                      report the result in the headless summary; may be repeated\n"
         "  --save-folder DIR   keep the save and the settings in DIR (made when missing)\n"
         "  --partial-data      play on when data files are missing (each is still named)\n"
         "  --help              show this text\n"
         "Input log lines: COUNT X Y BUTTONS KEYS (buttons: 1 left, 2 right; keys: 1 left, 2 down,\n"
         "4 right, 8 up, 16 escape); '#' starts a comment.\n"
         "The save and the settings are kept in the working directory when it holds dat/ or --data is\n"
         "given, else in $XDG_DATA_HOME/suzukumo (~/.local/share/suzukumo); a --headless run that has\n"
         "neither keeps them in a new temporary folder, which it names. --save-folder overrides all.\n";
}
