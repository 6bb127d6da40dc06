#include "game/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    } else if (option == "--probe") {
      if (!value(line.probes.emplace_back())) return false;
    } else if (option == "--screenshot") {
      std::string frameAndPath;
      if (!value(frameAndPath)) return false;
      const size_t colon = frameAndPath.find(':');
      char* end = nullptr;
      errno = 0;
      const long frame = colon == std::string::npos ? 0 : std::strtol(frameAndPath.c_str(), &end, 10);
      if (colon == std::string::npos || end != frameAndPath.c_str() + colon || frame < 1 || errno == ERANGE ||
          colon + 1 >= frameAndPath.size()) {
        error = "--screenshot takes FRAME:PATH with a frame from 1";
        return false;
      }
      line.screenshots.emplace_back(frame, frameAndPath.substr(colon + 1));
    } else if (option == "--stage") {
      std::string text;
      if (!value(text)) return false;
      int area = 0, stage = 0;
      char extra = 0;
      if (std::sscanf(text.c_str(), "%d-%d%c", &area, &stage, &extra) != 2 || area < 1 || area > 8 || stage < 1 ||
          stage > 4) {
        error = "--stage takes AREA-STAGE, area 1 to 8 and stage 1 to 4";
        return false;
      }
      line.stageArea = area;
      line.stageNumber = stage;
    } else if (option == "--character") {
      std::string text;
      if (!value(text)) return false;
      if (text.size() != 1 || text[0] < '1' || text[0] > '4') {
        error = "--character takes 1 to 4";
        return false;
      }
      line.character = text[0] - '0';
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
         "  --data DIR          the folder that holds dat/ (default: next to the program, then here)\n"
         "  --headless          no window, no sound, no frame pacing; prints a JSON summary at exit\n"
         "  --input FILE        play the pointer and keys of every frame from an input log\n"
         "  --record FILE       write the input of every frame as an input log\n"
         "  --screenshot N:PATH save frame N (counted from 1) as a PNG; may be repeated\n"
         "  --stage A-S         play stage S of area A in practice right away, then end\n"
         "  --character N       the character of --stage: 1 heroine, 2 her double, 3 the elder,\n"
         "                      4 the heroine's fragile route (default 1)\n"
         "  --archive-key KEY   the key string of the data archives (default: the game's own)\n"
         "  --probe PATH        load a data file (dat\\...) at start-up through the game's loaders and\n"
         "                      report the result in the headless summary; may be repeated\n"
         "  --help              show this text\n"
         "Input log lines: COUNT X Y BUTTONS KEYS (buttons: 1 left, 2 right; keys: 1 left, 2 down,\n"
         "4 right, 8 up, 16 escape); '#' starts a comment.\n";
}
