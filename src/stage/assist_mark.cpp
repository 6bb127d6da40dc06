#include "stage/assist_mark.h"

#include "platform/images.h"
#include "platform/text.h"
#include "stage/stage_captions.h"
#include "stage/stage_drawing.h"
#include "stage/stage_state.h"

void DrawAssistMark(StageState& stage) {
  if (!stage.assisted || !stage.resultsOpen) return;
  // A small tag on the panel's lower right corner, in the panel's warm colours.
  UseStageFontSize(stage, 14);
  const char* words = CurrentStageCaptions()->assisted;
  const int width = MeasureText(words, -1);
  const int right = 586, top = 414;
  DrawRect(right - width - 16, top, right, top + 22, MakeColor(255, 138, 154), 1);
  DrawText(right - width - 8, top + 3, words, MakeColor(255, 255, 255), 0);
  UseStageFontSize(stage, 24);
}
