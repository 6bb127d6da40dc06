#include "stage/talk_window.h"

#include "platform/images.h"
#include "platform/screen.h"
#include "shell/input_state.h"
#include "shell/scene.h"
#include "stage/stage_state.h"
#include "story/stage_talk.h"

bool RunTalk(StageState& stage) {
  LoadTalkPage(stage.talk);
  for (;;) {
    if (ProcessMessages() == -1) return false;
    UpdateInput();
    int over = 0;
    if (TalkAdvanceWanted(pointerState->leftFrames, pointerState->rightFrames)) over = LoadTalkPage(stage.talk);
    DrawCurrentScene();
    if (over == 1) return true;
  }
}

void DrawTalkWindow(const StageState& stage) {
  if (stage.talkFrames <= 7) {
    SetBlendMode(1, 255 - 37 * stage.talkFrames);
    DrawImage(0, 0, stage.talkFrameImage, 1);
    SetBlendMode(0, 0);
  }
  if (stage.talkFrames == 0) DrawTalkPortrait(stage.talk);
}

void DrawTalkLayerText(const StageState& stage) {
  if (stage.talkFrames == 0) DrawTalkWords(stage.talk);
}
