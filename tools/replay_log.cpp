/*
 * Converts between recorded frames, runs of equal frames and the text of a replay log.
 * AppendFrames packs frames into runs, and FormatReplayLog wraps those runs in a commented log
 * with fixed input before and after the play. ReadReplayPlayFrames goes the other way, cutting the
 * play part out of such a log and expanding it to single frames. Writer and reader depend on the
 * same "# Play." line.
 */
#include "replay_log.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::string RunLine(int64_t count, const FrameInput& input) {
  // With 32-bit fields the longest line has 69 characters: 20 for the count, 11 for each of four
  // numbers, four spaces and the newline.
  char line[96];
  std::snprintf(line, sizeof line, "%lld %d %d %d %d\n", static_cast<long long>(count), input.x, input.y,
                input.buttons, input.keys);
  return line;
}

}  // namespace

// Frames A, A, B become the runs 2 A and 1 B. The first frame may extend the last run already
// there, so adding frames in pieces gives the same runs as adding them at once.
void AppendFrames(std::vector<InputRun>& runs, const std::vector<FrameInput>& frames) {
  for (const FrameInput& frame : frames) {
    if (!runs.empty() && runs.back().input == frame) ++runs.back().count;
    else runs.push_back({1, frame});
  }
}

std::vector<FrameInput> ExpandRuns(const std::vector<InputRun>& runs) {
  std::vector<FrameInput> frames;
  for (const InputRun& run : runs) frames.insert(frames.end(), static_cast<size_t>(run.count), run.input);
  return frames;
}

std::string FormatReplayLog(const ReplaySummary& summary, const std::vector<InputRun>& play) {
  static const char* const kCharacters[] = {"", "the heroine", "her double", "the elder", "the heroine's fragile route"};
  const StageId& id = summary.id;
  // Any number outside 1 to 4 is treated as 1, which keeps the index into kCharacters valid.
  const int character = id.character >= 1 && id.character <= 4 ? id.character : 1;
  char heading[640];
  std::snprintf(heading, sizeof heading,
                "# Clears area %d stage %d with character %d (%s), pointer in the drag style, %s.\n"
                "# Play: %d frames (stage clock %d), %d hit points left; story score %d after the results.\n"
                "# Run: suzukumo --headless --stage %d-%d --character %d --data <folder without talk scripts> "
                "--input <this log>\n"
                "# Lines: COUNT X Y BUTTONS KEYS (buttons 1 left; keys 1 left jet, 2 bottom jet, 4 right jet).\n",
                id.area, id.stage, character, kCharacters[character], summary.jets ? "with jets" : "without jets",
                summary.frames, summary.time, summary.hp, summary.score, id.area, id.stage, character);
  const FrameInput idle{400, 300, 0, 0};
  const FrameInput click{400, 300, 1, 0};
  std::string text = heading;
  if (!summary.origin.empty()) text += "# " + summary.origin + "\n";
  text += "# Fade-in, a click that ends the opening talk, the talk window closing.\n";
  text += RunLine(12, idle) + RunLine(1, click) + RunLine(8, idle);
  // ReadReplayPlayFrames compares whole lines with this text, so both places must change together.
  text += "# Play.\n";
  for (const InputRun& run : play) text += RunLine(run.count, run.input);
  // Keeps the pointer where the play left it, with buttons and keys released; an empty play falls
  // back to the idle position.
  const FrameInput last = play.empty() ? idle : FrameInput{play.back().input.x, play.back().input.y, 0, 0};
  const FrameInput lastClick{last.x, last.y, 1, 0};
  // Every boss but the last one has its defeat talk.
  if (id.stage == 4 && id.area <= 7) {
    text += "# The boss talk: its window opens, a click ends it.\n";
    text += RunLine(10, last) + RunLine(1, lastClick);
  }
  text += "# Results: the panel opens by itself at its 120th frame; a click then adds the score.\n";
  // 150 frames of waiting outlast the 120 before the panel opens, so the click finds it open.
  text += RunLine(150, last) + RunLine(1, lastClick);
  text += "# Fade-out; the program ends by itself.\n";
  text += RunLine(100, last);
  return text;
}

bool ReadReplayPlayFrames(const std::string& path, std::vector<FrameInput>& frames, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream play;
  std::string line;
  bool inPlay = false;
  while (std::getline(file, line)) {
    if (line.rfind("#", 0) == 0) {
      // The first comment line after the play ends it, so the closing clicks and waits are left
      // out.
      if (inPlay) break;
      inPlay = line == "# Play.";
      continue;
    }
    if (inPlay) play << line << "\n";
  }
  std::vector<InputRun> runs;
  if (!ParseInputLog(play.str(), runs, error)) {
    error = path + ": " + error;
    return false;
  }
  frames = ExpandRuns(runs);
  if (frames.empty()) {
    error = path + ": no play frames";
    return false;
  }
  return true;
}
