/*
 * Checks the path from raw input to per-frame state at three levels. AdvanceInputRecords is fed
 * hand-made key tables and button bits, and its counters are compared frame by frame. The input
 * log is parsed, played back and recorded as text, with no window involved. The last test starts
 * the platform in window mode, queues SDL events and reads the result after each ProcessMessages
 * call, so there the order of pushing, processing and reading matters.
 */
#include <gtest/gtest.h>
#include <cstdlib>

#include <SDL.h>

#include "platform/input.h"
#include "platform/input_log.h"
#include "platform/run_options.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "support/test_support.h"

using namespace std::string_literals;

namespace {

// Raw state of one frame: button bits (1 left, 2 right) and whether each of three scan codes is
// down.
struct Frame {
  int buttons;
  int scanA, scanLeft, scanEscape;
};

}  // namespace

TEST(InputRecords, CountersRiseWhileHeldAndDropToZero) {
  // Both records live outside the loop because each count builds on the previous frame's.
  PointerState pointer;
  KeyState keys;
  // left button and A held three frames, then released; Left arrow together with A counts once.
  const Frame frames[] = {{1, 1, 0, 1}, {1, 1, 1, 1}, {3, 1, 1, 0}, {2, 0, 0, 1}};
  // Button values 1, 1, 3, 2 hold bit 1 for three frames, giving 1, 2, 3, then 0 on release.
  const int expectLeftButton[] = {1, 2, 3, 0};
  const int expectRightButton[] = {0, 0, 1, 2};
  const int expectLeftKey[] = {1, 2, 3, 0};
  // Escape is down, down, up, down: the count starts again at 1 after the gap instead of resuming
  // at 3.
  const int expectEscape[] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) {
    char table[256] = {};
    table[kScanA] = static_cast<char>(frames[i].scanA);
    table[kScanLeft] = static_cast<char>(frames[i].scanLeft);
    table[kScanEscape] = static_cast<char>(frames[i].scanEscape);
    AdvanceInputRecords(pointer, keys, 10 + i, 20 + i, frames[i].buttons, table);
    EXPECT_EQ(pointer.leftFrames, expectLeftButton[i]) << "frame " << i;
    EXPECT_EQ(pointer.rightFrames, expectRightButton[i]) << "frame " << i;
    EXPECT_EQ(keys.left, expectLeftKey[i]) << "frame " << i;
    EXPECT_EQ(keys.escape, expectEscape[i]) << "frame " << i;
    EXPECT_EQ(pointer.x, 10 + i);
    EXPECT_EQ(keys.down + keys.right + keys.up, 0);
  }
}

TEST(InputRecords, EveryGameKeyHasBothOfItsKeys) {
  const struct {
    int scan;
    int KeyState::*field;
  } keysOfTable[] = {{kScanA, &KeyState::left},   {kScanLeft, &KeyState::left}, {kScanS, &KeyState::down},
                     {kScanDown, &KeyState::down}, {kScanD, &KeyState::right}, {kScanRight, &KeyState::right},
                     {kScanW, &KeyState::up},     {kScanUp, &KeyState::up},     {kScanEscape, &KeyState::escape}};
  for (const auto& key : keysOfTable) {
    PointerState pointer;
    KeyState keys;
    char table[256] = {};
    table[key.scan] = 1;
    AdvanceInputRecords(pointer, keys, 0, 0, 0, table);
    EXPECT_EQ(keys.*key.field, 1) << "scan code " << key.scan;
    // With the field above already at 1, a sum of 1 proves that no other counter moved.
    EXPECT_EQ(keys.left + keys.down + keys.right + keys.up + keys.escape, 1) << "scan code " << key.scan;
  }
}

TEST(InputLog, ParsesRunsAndPlaysThemFrameByFrame) {
  std::vector<InputRun> runs;
  std::string error;
  // A line is count, x, y, buttons, keys. The count of 2 plays two frames and the count of 0 plays
  // none, so three frames come out.
  ASSERT_TRUE(ParseInputLog("# a comment\n2 100 200 1 0\n\n0 5 5 0 0\n1 -3 7 2 17  # trailing\r\n", runs, error));
  InputLogPlayer player{runs};
  FrameInput frame;
  std::vector<FrameInput> played;
  while (NextLoggedFrame(player, frame)) played.push_back(frame);
  const std::vector<FrameInput> expected = {{100, 200, 1, 0}, {100, 200, 1, 0}, {-3, 7, 2, 17}};
  EXPECT_EQ(played, expected);
}

TEST(InputLog, MalformedLinesAreNamed) {
  const struct {
    // A std::string, because a plain C string would end at the embedded NUL of the last two cases.
    std::string text;
    const char* line;
  } cases[] = {{"1 2 3 4\n", "line 1"},           {"1 2 3 0 0\n1 2 x 0 0\n", "line 2"},
               {"1 2 3 0 0 9\n", "line 1"},        {"\n\n-1 0 0 0 0\n", "line 3"},
               {"1 0 0 4 0\n", "line 1"},          {"1 0 0 0 64\n", "line 1"},
               {"1 0 0 0 0x1\n", "line 1"},        {"99999999999999999999 0 0 0 0\n", "line 1"},
               {"9223372036854775807 0 0 0 0\n", "line 1"}, {"2147483648 0 0 0 0\n", "line 1"},
               {"1 0 0 0 0\n1 0 0 0 0\0 7\n"s, "line 2"},  // a NUL does not end the line
               {"1 0\0 0 0 0\n"s, "line 1"}};
  for (const auto& c : cases) {
    std::vector<InputRun> runs;
    std::string error;
    EXPECT_FALSE(ParseInputLog(c.text, runs, error)) << c.text;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(InputLog, TheLongestRunALineMayAskForIsAccepted) {
  std::vector<InputRun> runs;
  std::string error;
  // 2147483647 is the largest count taken; one more is refused in the table above. A NUL is
  // tolerated within a comment.
  ASSERT_TRUE(ParseInputLog("2147483647 1 2 0 0\n# \0 in a comment\n"s, runs, error)) << error;
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].count, kMaxRunFrames);
}

TEST(InputLog, RecordingMergesIdenticalFramesAndReadsBack) {
  InputLogRecorder recorder;
  const FrameInput a{1, 2, 0, 0}, b{1, 2, 1, 8};
  // Only neighbouring equal frames merge: a, a, a, b, a becomes runs of 3, 1 and 1, the last a
  // staying separate.
  for (const FrameInput& frame : {a, a, a, b, a}) RecordFrame(recorder, frame);
  std::vector<InputRun> runs;
  std::string error;
  ASSERT_TRUE(ParseInputLog(FormatInputLog(recorder), runs, error)) << error;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].count, 3);
  EXPECT_EQ(runs[1].input, b);
  EXPECT_EQ(runs[2].count, 1);
}

// A click or key tap whose press and release both fall between two frames still counts as held in
// the next frame, so a quick click on a talk or a menu is never lost.
TEST(WindowInput, PressesShorterThanAFrameAreNotLost) {
  ScratchFolder folder;
  setenv("SUZUKUMO_LOCK_FILE", (folder.path + "/suzukumo.lock").c_str(), 1);
  SetPlatformOptions(PlatformOptions{});
  SetWindowMode(1);
  ASSERT_EQ(PlatformInit(), 0);
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  // SDL copies the event into its queue, so the same struct can be changed and pushed again as the
  // release.
  SDL_PushEvent(&event);
  event.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&event);
  // SDL_Event is a union, so a fresh one keeps the button fields from being read as key fields.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_S;
  SDL_PushEvent(&key);
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  // Press and release are both queued before this single call, so one frame has to take in the two
  // of them.
  ASSERT_EQ(ProcessMessages(), 0);
  EXPECT_EQ(GetPointerButtons() & 1, 1);
  char keys[256];
  GetKeyStates(keys);
  EXPECT_EQ(keys[kScanS], 1);
  // The next frame without events sees them up.
  ASSERT_EQ(ProcessMessages(), 0);
  EXPECT_EQ(GetPointerButtons() & 1, 0);
  GetKeyStates(keys);
  EXPECT_EQ(keys[kScanS], 0);
  PlatformEnd();
}
