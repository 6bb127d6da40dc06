/*
 * Creates and frees the record of a running stage. SetUpStage loads the pictures, makes the player
 * and opens the talk, and FreeStage releases them. Neither touches currentStage, so the caller
 * sets it after the one and clears it after the other.
 */
#include "stage/stage_state.h"

#include "platform/images.h"
#include "shell/pointer.h"
#include "stage/item_images.h"
#include "stage/stage_drawing.h"
#include "story/stage_talk.h"

StageState* currentStage = nullptr;
StageOutcome lastStageOutcome;

void LoadStageFrameImages(StageState& state) {
  state.talkFrameImage = LoadImage("dat\\Image\\Story\\TalkFrame.png");
  state.gameFrameImage = LoadImage("dat\\Image\\Game\\GameFrame.png");
  state.pauseImage = LoadImage("dat\\Image\\Game\\Pause.png");
  state.pauseSelectImage = LoadImage("dat\\Image\\Game\\PauseSelect.png");
  state.resultImage = LoadImage("dat\\Image\\Game\\result.png");
}

StageState* SetUpStage(int characterType, int area, int stage) {
  auto* state = new StageState;
  state->characterType = characterType;
  state->area = area;
  state->stage = stage;
  LoadStageFrameImages(*state);
  state->backgroundImage = BackgroundImageOf(area);
  state->talk.faceId = -1;
  state->player = CreatePlayer(characterType);
  // The heroine's fragile route uses the heroine's pointer and goal.
  const int shown = characterType == 4 ? 1 : characterType;
  pointerIndex = shown;
  // The goal index counts from 0: type 3 gives pointer 3 and goal 2, type 4 gives 1 and 0.
  goalPictureIndex = shown - 1;
  OpenStageTalk(state->talk, characterType, area, stage);
  return state;
}

void FreeStage(StageState* stage) {
  if (!stage) return;
  CloseTalkScript(stage->talk);
  // The background is left out because BackgroundImageOf keeps it for the area's next stage;
  // deleting it here would leave a dead handle there.
  for (int image : {stage->talkFrameImage, stage->gameFrameImage, stage->pauseImage, stage->pauseSelectImage,
                    stage->resultImage}) {
    DeleteImage(image);
  }
  FreePlayer(stage->player);
  delete stage;
}
