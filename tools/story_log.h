#pragma once
// Composes an input log that plays the story mode from the program's start, as a player meets it:
// the title's logo and menu, the story scenes, every stage played with the play frames of its
// committed replay, the results, the ending and the credits. Talks are taken to hold no script (the
// test data folder has none), so each ends on its first click.
//
// Every wait before a click is generous: extra frames while a talk or a menu waits for a click
// change nothing. The frames between a stage's talk and the end of its play are exact, as in the
// replays, since play reads the input of every frame.
#include <string>
#include <vector>

#include "platform/input_log.h"
#include "replay_log.h"

class StoryLog {
 public:
  // The logo, shortened by a click, then the title menu.
  void LaunchToTitleMenu();
  // A title menu button: 1 configuration, 2 new story, 3 continue, 4 practice, 5 extra.
  void TitleButton(int button);
  // Story select (offered once the story has been finished): the panel of a route, 0 to 3.
  void ChooseRoute(int route);
  // A story scene: its fade-in, the click that ends its talk; the fade-out follows by itself.
  void StoryScene();
  // A stage cleared with the play frames of its replay: the opening talk, play, the boss talk
  // (`bossTalk`: stage 4 of areas 1 to 7), the results clicked through. `waitForTalk` frames pass
  // before the click that ends the opening talk.
  void ClearedStage(const std::vector<FrameInput>& play, bool bossTalk, int waitForTalk = 30);
  // A stage given up from the pause screen after `playFrames` idle frames; the failed results.
  void GivenUpStage(int playFrames);
  // A stage quit from the pause screen after `playFrames` idle frames (back to the title).
  void QuitStage(int playFrames);
  // The credits after the ending scene, ended by a click, back to the title menu.
  void Credits();
  void Idle(int frames);
  void Comment(const std::string& text);

  // The whole log; when it ends the window counts as closed.
  std::string Text() const { return text_; }
  long FrameCount() const { return frames_; }

 private:
  void Frames(int count, const FrameInput& input);
  void ClickAfter(int wait, int x, int y);
  // The frames of a stage's start up to the first frame of play.
  void IntoPlay(int waitForTalk);

  std::string text_;
  long frames_ = 0;
  FrameInput pointer_{400, 300, 0, 0};
};

// The play frames of stage (area, stage) for the heroine in the story: the story's own replay in
// `replayFolder`/story/ when the stage plays differently in the story than in practice, else the
// stage's replay. False with `error` set when none can be read.
bool StoryStageFrames(const std::string& replayFolder, int area, int stage, std::vector<FrameInput>& frames,
                      std::string& error);

// The whole story with one character: from the title, new story (no story select before the first
// ending), every story scene and all thirty-two stages with the replays in `replayFolder`
// (areaA-stageS.log), the ending and the credits, back to the title. Empty with `error` set when a
// replay cannot be read.
std::string ComposeWholeStory(const std::string& replayFolder, std::string& error);
