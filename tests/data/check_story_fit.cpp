// Checks that every English dialogue script of a built data pack fits the talk window.
//
//     check_story_fit --data PACK
//
// PACK is the folder that holds dat/ (for example build/data). Every script in PACK/dat/en/txt is
// read page by page with the game's own reader and every line measured with the game's own text
// measuring, in the font, size and look the talk window draws it with. Text starts at x = 223 and
// must end by x = 780; a speaker name is centred on x = 90 and must not leave the screen on the left.
// Stops at the first line that does not fit, naming file, page and line; exits 1 then.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "story/dialogue.h"

namespace {

constexpr int kTextLeft = 223;
constexpr int kTextRight = 780;
constexpr int kNameCentre = 90;

struct Widest {
  int width = 0;
  std::string where;
};

std::vector<std::string> EnglishScripts(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.size() > 4 && name.substr(name.size() - 4) == ".txt") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Measures one script; returns false at its first line or name that does not fit.
bool ScriptFits(const std::string& name, Widest& widest, long& measured) {
  TalkPage page;
  OpenTalkScript(page, ("dat\\en\\txt\\" + name).c_str());
  if (page.scriptFile == 0) {
    std::printf("FAIL %s: cannot be opened\n", name.c_str());
    return false;
  }
  bool fits = true;
  for (int number = 1; fits && LoadNextPage(page) == 0; ++number) {
    // The talk window's own font settings, set before every page as the window does.
    SetFontType(2);
    SetFontSize(24);
    SetFontThickness(6);
    const int nameWidth = MeasureText(page.speakerName.c_str(), -1);
    if (kNameCentre - nameWidth / 2 < 0) {
      std::printf("FAIL %s page %d: the name \"%s\" is %d px wide, at most %d fit\n", name.c_str(), number,
                  page.speakerName.c_str(), nameWidth, 2 * kNameCentre);
      fits = false;
    }
    for (int k = 0; fits && k < kTalkLineCount; ++k) {
      const std::string& line = page.lines[k];
      if (line.empty()) continue;
      const int width = MeasureText(line.c_str(), -1);
      ++measured;
      if (width > widest.width) widest = {width, name + " page " + std::to_string(number)};
      if (kTextLeft + width > kTextRight) {
        std::printf("FAIL %s page %d line %d: %d px wide, at most %d fit: %s\n", name.c_str(), number, k + 1, width,
                    kTextRight - kTextLeft, line.c_str());
        fits = false;
      }
    }
  }
  CloseTalkScript(page);
  return fits;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pack;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0) pack = argv[i + 1];
  }
  if (pack.empty()) {
    std::fprintf(stderr, "usage: check_story_fit --data PACK\n");
    return 2;
  }
  PlatformOptions options;
  options.headless = true;
  SetPlatformOptions(options);
  if (PlatformInit() != 0) {
    std::printf("FAIL the platform does not start\n");
    return 1;
  }
  SetDataRoot(pack);
  SetFontName("ＭＳ Ｐ明朝", -1);  // the face the game asks for at start-up
  int result = 0;
  const std::string folder = pack + "/dat/en/txt";
  const std::vector<std::string> names = EnglishScripts(folder);
  if (*CurrentFontFile() == '\0') {
    std::printf("FAIL no font found to measure with\n");
    result = 1;
  } else if (names.empty()) {
    std::printf("FAIL no English scripts in %s\n", folder.c_str());
    result = 1;
  } else {
    Widest widest;
    long measured = 0;
    for (const std::string& name : names) {
      if (!ScriptFits(name, widest, measured)) {
        result = 1;
        break;
      }
    }
    if (result == 0) {
      std::printf("ok   %zu English scripts, %ld lines, all at most %d px in %s; widest %d px (%s)\n", names.size(),
                  measured, kTextRight - kTextLeft, CurrentFontFile(), widest.width, widest.where.c_str());
    }
  }
  SetDataRoot("");
  PlatformEnd();
  return result;
}
