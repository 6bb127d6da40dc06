/*
 * Loads one help picture per stage, chosen by the key layout, and draws it while paused or over
 * the opening talk. A flag that outlives the stage arms the talk card at each load until a stage
 * that showed it reports the talk over.
 */
#include "stage/controls_card.h"

#include "platform/images.h"
#include "shell/key_layout.h"
#include "stage/stage_state.h"

namespace {

bool taught = false;

}  // namespace

void LoadControlsCard(StageState& stage) {
  const bool arrowsPush = CurrentKeyLayout() == KeyLayout::kArrowsPush;
  stage.controlsCardImage =
      LoadImage(arrowsPush ? "dat\\Image\\Help\\ControlsArrowsPush.png" : "dat\\Image\\Help\\Controls.png");
  stage.controlsCardOverTalk = !taught;
}

void FreeControlsCard(StageState& stage) {
  DeleteImage(stage.controlsCardImage);
  // DrawControlsCard returns on a negative handle, so the deleted picture is not drawn again.
  stage.controlsCardImage = -1;
}

void ControlsCardTaught(StageState& stage) {
  if (stage.controlsCardOverTalk) taught = true;
  stage.controlsCardOverTalk = false;
}

void DrawControlsCard(const StageState& stage) {
  if (stage.controlsCardImage < 0) return;
  // Beside the pause panel, on its right; over the first talk, at the top right, above the window.
  if (stage.paused) DrawImage(572, 150, stage.controlsCardImage, 1);
  else if (stage.controlsCardOverTalk && stage.talkFrames == 0) DrawImage(570, 46, stage.controlsCardImage, 1);
}
