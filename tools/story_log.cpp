/*
 * Writes an input log as text that steers the program through its menus, talks, stages and
 * results. The scene methods all come down to Frames, which appends one run of identical input and
 * remembers the pointer for the next idle stretch. The log holds frame counts, not conditions, so
 * the calls must follow the order of the screens. ComposeWholeStory does this for the whole game,
 * taking the play frames from stage replays.
 */
#include "story_log.h"

#include <fstream>

namespace {

// Frames a stage's talk window takes to close; play starts right after.
constexpr int kTalkClosing = 8;
// The results panel opens by itself at its 120th frame and takes a click after 10 more.
constexpr int kResultsWait = 150;
// The boss talk's window opens in 8 frames.
constexpr int kBossTalkWait = 10;

}  // namespace

void StoryLog::Frames(int count, const FrameInput& input) {
  if (count <= 0) return;
  text_ += std::to_string(count) + " " + std::to_string(input.x) + " " + std::to_string(input.y) + " " +
           std::to_string(input.buttons) + " " + std::to_string(input.keys) + "\n";
  frames_ += count;
  // Buttons and keys are dropped, so a following Idle releases them and only holds the position.
  pointer_ = {input.x, input.y, 0, 0};
}

void StoryLog::Idle(int frames) { Frames(frames, pointer_); }

void StoryLog::Comment(const std::string& text) { text_ += "# " + text + "\n"; }

// Takes wait + 1 frames. The pointer already rests on the target while waiting, with the button
// up, so the last frame is a fresh press.
void StoryLog::ClickAfter(int wait, int x, int y) {
  Frames(wait, FrameInput{x, y, 0, 0});
  Frames(1, FrameInput{x, y, 1, 0});
}

void StoryLog::LaunchToTitleMenu() {
  Comment("The logo, shortened by a click; the title menu.");
  ClickAfter(1, 400, 300);
  Idle(15);
}

void StoryLog::TitleButton(int button) {
  static const int kCentres[][2] = {{0, 0}, {185, 501}, {384, 400}, {628, 400}, {146, 400}, {423, 501}};
  ClickAfter(1, kCentres[button][0], kCentres[button][1]);
}

void StoryLog::ChooseRoute(int route) {
  // Routes run down the left column, then down the right one.
  const int x = route < 2 ? 200 : 600;
  // Routes count from 0: route 1 is at (200, 450), route 2 at (600, 150).
  const int y = route % 2 == 0 ? 150 : 450;
  ClickAfter(40, x, y);
}

void StoryLog::StoryScene() {
  Comment("A story scene: fade-in, a click ends its talk.");
  ClickAfter(40, 400, 500);
}

void StoryLog::IntoPlay(int waitForTalk) {
  ClickAfter(waitForTalk, 400, 300);
  Frames(kTalkClosing, FrameInput{400, 300, 0, 0});
}

void StoryLog::ClearedStage(const std::vector<FrameInput>& play, bool bossTalk, int waitForTalk) {
  Comment("A stage: its talk, play as in its replay, the results.");
  IntoPlay(waitForTalk);
  for (const FrameInput& frame : play) Frames(1, frame);
  // Clicks where the last play frame left the pointer, so it does not jump.
  if (bossTalk) ClickAfter(kBossTalkWait, pointer_.x, pointer_.y);
  ClickAfter(kResultsWait, pointer_.x, pointer_.y);
}

void StoryLog::GivenUpStage(int playFrames) {
  Comment("A stage given up from the pause screen: the failed results end by themselves.");
  IntoPlay(30);
  Idle(playFrames);
  // Escape is held for a single frame; the wait in the next click releases it.
  Frames(1, FrameInput{pointer_.x, pointer_.y, 0, kKeyEscape});
  ClickAfter(2, 400, 365);
  Idle(200);
}

void StoryLog::QuitStage(int playFrames) {
  Comment("A stage quit from the pause screen.");
  IntoPlay(30);
  Idle(playFrames);
  Frames(1, FrameInput{pointer_.x, pointer_.y, 0, kKeyEscape});
  ClickAfter(2, 400, 490);
  Idle(40);
}

void StoryLog::Credits() {
  Comment("The credits, ended by a click; the title menu.");
  ClickAfter(60, 400, 300);
  Idle(60);
}

bool StoryStageFrames(const std::string& replayFolder, int area, int stage, std::vector<FrameInput>& frames,
                      std::string& error) {
  const std::string name = "area" + std::to_string(area) + "-stage" + std::to_string(stage) + ".log";
  // A replay made for the story wins over the general one. Once it exists there is no falling
  // back: if it cannot be read, the call fails.
  if (std::ifstream(replayFolder + "/story/" + name).good()) {
    return ReadReplayPlayFrames(replayFolder + "/story/" + name, frames, error);
  }
  return ReadReplayPlayFrames(replayFolder + "/" + name, frames, error);
}

std::string ComposeWholeStory(const std::string& replayFolder, std::string& error) {
  StoryLog log;
  log.Comment("The whole story with the heroine, from a fresh start to the credits.");
  log.LaunchToTitleMenu();
  log.TitleButton(2);
  for (int area = 1; area <= 8; ++area) {
    log.StoryScene();
    for (int stage = 1; stage <= 4; ++stage) {
      std::vector<FrameInput> play;
      // One missing replay discards the whole log; the empty text tells the caller to look at
      // error.
      if (!StoryStageFrames(replayFolder, area, stage, play, error)) return "";
      // Stage 4 has a boss talk after play in areas 1 to 7, but not in area 8.
      log.ClearedStage(play, stage == 4 && area <= 7);
    }
  }
  log.Comment("The ending.");
  log.StoryScene();
  log.Credits();
  return log.Text();
}
