#pragma once
// Input logs: the pointer and keys of every frame as text, one line per run of identical frames:
//   COUNT X Y BUTTONS KEYS
// COUNT frames with the pointer at (X, Y) in 800 x 600 coordinates, the buttons and the keys held as
// the sums of their bits (kLoggedButtons, kLoggedKeys). "#" starts a comment. The help text and the
// manual page describe the format from these tables.
#include <cstdint>
#include <string>
#include <vector>

struct FrameInput {
  int x = 0;
  int y = 0;
  int buttons = 0;
  int keys = 0;
  bool operator==(const FrameInput&) const = default;
};

enum GameKeyBit { kKeyLeft = 1, kKeyDown = 2, kKeyRight = 4, kKeyUp = 8, kKeyEscape = 16, kKeySpace = 32 };

// What a bit of BUTTONS or KEYS stands for, named in English and in Japanese.
struct LoggedBit {
  int bit;
  const char* name;
  const char* japaneseName;
};
inline constexpr LoggedBit kLoggedButtons[] = {{1, "left", "左"}, {2, "right", "右"}};
inline constexpr LoggedBit kLoggedKeys[] = {{kKeyLeft, "left", "左"},         {kKeyDown, "down", "下"},
                                            {kKeyRight, "right", "右"},       {kKeyUp, "up", "上"},
                                            {kKeyEscape, "escape", "エスケープ"}, {kKeySpace, "space", "スペース"}};

struct InputRun {
  int64_t count = 0;
  FrameInput input;
};

// The most frames one line may ask for: over a year at 60 frames a second, and far from overflowing
// any frame count.
constexpr int64_t kMaxRunFrames = 2147483647;

// Parses a whole log. On a malformed line returns false with a message naming the line.
bool ParseInputLog(const std::string& text, std::vector<InputRun>& runs, std::string& error);
// The text after '#' of every comment of a log, in order (a header names how the log was recorded).
std::vector<std::string> InputLogComments(const std::string& text);

// Plays a parsed log back one frame at a time.
struct InputLogPlayer {
  std::vector<InputRun> runs;
  size_t run = 0;
  int64_t usedOfRun = 0;
};
// The next frame's input; false once the log has ended.
bool NextLoggedFrame(InputLogPlayer& player, FrameInput& input);

// Collects frames and writes them as runs.
struct InputLogRecorder {
  std::vector<InputRun> runs;
  std::string header;  // comment lines written before the runs (each starting with '#'), or empty
};
void RecordFrame(InputLogRecorder& recorder, const FrameInput& input);
std::string FormatInputLog(const InputLogRecorder& recorder);
