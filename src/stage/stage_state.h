#pragma once
// The running stage: its pictures, the player, the talk, the results and the veils.
#include <string>

#include "stage/failure_card.h"
#include "stage/player.h"
#include "story/dialogue.h"

struct StageState {
  int backgroundImage = -1;
  int talkFrameImage = -1;
  int gameFrameImage = -1;
  int pauseImage = -1;
  int pauseSelectImage = -1;
  int resultImage = -1;
  int characterType = 1;  // 1..4, route + 1
  int area = 1;
  int stage = 1;          // 4 is the boss stage
  int fontSize = 10;      // the last font size the stage drawing set
  std::string saveNotice;  // a failed save, shown along the bottom with the results
  TalkPage talk;
  Player* player = nullptr;
  bool resultsOpen = false;
  int resultsFrames = 0;
  int timeBonus = 0, healthBonus = 0, specialBonus = 0;
  bool paused = false;
  int pauseHover = 0;     // 0 none, 1 resume, 2 give up, 3 quit
  int fadeFrames = 12;    // black veil: 12 black, 0 clear
  int talkFrames = 8;     // talk window: 0 fully shown, 8 hidden
  FailureCard failureCard;
  int controlsCardImage = -1;
  bool controlsCardOverTalk = false;  // the opening talk shows the controls card
  bool talkSkippable = false;  // the running talk was read before and can be skipped whole
  int time = 0;           // substeps since play started
  int gameSpeed = 100;    // percent of the world's full speed (an assist slows it)
  int substepCarry = 0;   // hundredths of a substep owed to the next frame of a slowed world
  int framesSinceControl = 0;  // frames since the jets last ran
  bool assisted = false;  // an assist was on: the results panel shows a mark
  int bossRowShownLeft = -1;  // the boss row's count in the frame before, -1 before the first
  int bossRowFlash = 0;       // frames left of the flash after a hit counted
};

extern StageState* currentStage;

// What the last stage ended with, kept after its record is gone.
struct StageOutcome {
  int time = 0;
  int hp = 0;
  FailureCard failureCard;  // what the failure card showed, if there was one
};
extern StageOutcome lastStageOutcome;

StageState* SetUpStage(int characterType, int area, int stage);
// The pictures every stage draws around its play: the frames, the pause screen, the results.
void LoadStageFrameImages(StageState& state);
// Frees the stage's pictures, the player and the record.
void FreeStage(StageState* stage);
