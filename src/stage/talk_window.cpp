#include "stage/talk_window.h"

#include "platform/images.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/input_state.h"
#include "shell/scene.h"
#include "stage/stage_state.h"
#include "stage/stage_captions.h"
#include "stage/talk_memory.h"
#include "story/stage_talk.h"

namespace {

// Reads the rest of the script at once; the talk ends as if every page had been clicked through.
int SkipTalk(TalkPage& talk) {
  while (LoadTalkPage(talk) != 1) {
  }
  return 1;
}

// A small dark label at the window's top right; the size goes back to the talk's 24 after it.
void DrawTalkSkipHint() {
  SetFontSize(16);
  const char* hint = CurrentStageCaptions()->skipHint;
  const int width = MeasureText(hint, -1);
  DrawRect(784 - width - 12, 330, 784, 354, MakeColor(20, 28, 60), 1);
  DrawText(784 - width - 6, 333, hint, MakeColor(255, 255, 255), 0);
  SetFontSize(24);
}

}  // namespace

bool TalkSkipWanted(const PointerState& pointer, const KeyState& keys) {
  return pointer.rightFrames == 1 || keys.escape == 1 || keys.space == 1;
}

bool RunTalk(StageState& stage, const std::string& script) {
  stage.talkSkippable = TalkSeen(script);
  LoadTalkPage(stage.talk);
  int over = 0;
  while (over != 1) {
    if (ProcessMessages() == -1) break;
    UpdateInput();
    if (stage.talkSkippable && TalkSkipWanted(*pointerState, *keyState)) over = SkipTalk(stage.talk);
    else if (TalkAdvanceWanted(pointerState->leftFrames, pointerState->rightFrames)) over = LoadTalkPage(stage.talk);
    DrawCurrentScene();
  }
  stage.talkSkippable = false;
  if (over == 1) RememberTalk(script);
  return over == 1;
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
  if (stage.talkFrames != 0) return;
  DrawTalkWords(stage.talk);
  if (stage.talkSkippable) DrawTalkSkipHint();
}
