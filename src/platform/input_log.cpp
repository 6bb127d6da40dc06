/*
 * Turns the text of an input log into runs of identical frames and back. ParseInputLog fills the
 * runs that NextLoggedFrame hands out one frame at a time; RecordFrame gathers frames into runs
 * that FormatInputLog prints in the same form. The position in a replay and the runs of a
 * recording live in the structs passed in, so nothing is kept here between calls.
 */
#include "platform/input_log.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

// Reads one whole-number field; false when the field is missing or not a number.
bool ReadField(const char*& cursor, int64_t& value) {
  while (*cursor == ' ' || *cursor == '\t') ++cursor;
  if (*cursor == '\0') return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but doesn't clear it on success, so an older ERANGE would
  // reject a good number.
  errno = 0;
  const long long parsed = std::strtoll(cursor, &end, 10);
  if (end == cursor || errno == ERANGE) return false;
  // A number must end at a blank or the end of the line: "12a" and "3.5" are refused rather than
  // read as 12 and 3.
  if (*end != '\0' && *end != ' ' && *end != '\t') return false;
  value = parsed;
  cursor = end;
  return true;
}

}  // namespace

bool ParseInputLog(const std::string& text, std::vector<InputRun>& runs, std::string& error) {
  runs.clear();
  std::istringstream stream(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(stream, line)) {
    ++lineNumber;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The parsing below works on a C string, which would end at a NUL and silently drop the rest
    // of the line.
    if (line.find('\0') != std::string::npos) {
      error = "line " + std::to_string(lineNumber) + ": a NUL byte";
      return false;
    }
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const char* cursor = line.c_str();
    int64_t fields[5];
    bool ok = true;
    // The first field that fails stops the reading of the others, and the values are looked at
    // only when all five were read.
    for (int64_t& field : fields) ok = ok && ReadField(cursor, field);
    while (ok && (*cursor == ' ' || *cursor == '\t')) ++cursor;
    if (!ok || *cursor != '\0') {
      error = "line " + std::to_string(lineNumber) + ": expected COUNT X Y BUTTONS KEYS";
      return false;
    }
    const bool inRange = fields[0] >= 0 && fields[0] <= kMaxRunFrames && fields[1] >= -100000 && fields[1] <= 100000 &&
                         fields[2] >= -100000 && fields[2] <= 100000 && fields[3] >= 0 && fields[3] <= 3 &&
                         fields[4] >= 0 && fields[4] <= 63;
    if (!inRange) {
      error = "line " + std::to_string(lineNumber) + ": value out of range (COUNT 0 to " +
              std::to_string(kMaxRunFrames) + ", X and Y -100000 to 100000, BUTTONS 0 to 3, KEYS 0 to 63)";
      return false;
    }
    // A run of no frames is still checked for range, then left out.
    if (fields[0] == 0) continue;
    InputRun run;
    run.count = fields[0];
    run.input = {static_cast<int>(fields[1]), static_cast<int>(fields[2]), static_cast<int>(fields[3]),
                 static_cast<int>(fields[4])};
    runs.push_back(run);
  }
  return true;
}

std::vector<std::string> InputLogComments(const std::string& text) {
  std::vector<std::string> comments;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    const size_t hash = line.find('#');
    if (hash == std::string::npos) continue;
    std::string comment = line.substr(hash + 1);
    if (!comment.empty() && comment.back() == '\r') comment.pop_back();
    comments.push_back(comment);
  }
  return comments;
}

bool NextLoggedFrame(InputLogPlayer& player, FrameInput& input) {
  // With runs of 2 and 1 frames, the third call finds usedOfRun at 2, steps to the second run and
  // starts it at 0; the fourth returns false.
  while (player.run < player.runs.size() && player.usedOfRun >= player.runs[player.run].count) {
    ++player.run;
    player.usedOfRun = 0;
  }
  if (player.run >= player.runs.size()) return false;
  input = player.runs[player.run].input;
  ++player.usedOfRun;
  return true;
}

void RecordFrame(InputLogRecorder& recorder, const FrameInput& input) {
  if (!recorder.runs.empty() && recorder.runs.back().input == input) {
    ++recorder.runs.back().count;
    return;
  }
  recorder.runs.push_back({1, input});
}

std::string FormatInputLog(const InputLogRecorder& recorder) {
  std::string text = recorder.header.empty() ? "" : recorder.header + "\n";
  // The leading # lets ParseInputLog skip this line. A run below it such as "3 400 300 1 4" means
  // three frames at (400, 300) with the left button and the right key held.
  text += "# COUNT X Y BUTTONS KEYS\n";
  for (const InputRun& run : recorder.runs) {
    text += std::to_string(run.count) + " " + std::to_string(run.input.x) + " " + std::to_string(run.input.y) +
            " " + std::to_string(run.input.buttons) + " " + std::to_string(run.input.keys) + "\n";
  }
  return text;
}
