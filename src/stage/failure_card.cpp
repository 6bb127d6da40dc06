/*
 * Draws the notice over a failed stage from the stage's failure record, as nested rectangles with
 * centred text on top. A negative point loss leaves out the score line and makes the card shorter.
 */
#include "stage/failure_card.h"

#include <cstdio>

#include "platform/images.h"
#include "platform/text.h"
#include "stage/stage_captions.h"
#include "stage/stage_drawing.h"
#include "stage/stage_state.h"

namespace {

// Centred over the play area, in the cream and ink of the results panel.
constexpr int kLeft = 280, kRight = 520, kTop = 220;

void Centred(int y, const char* words, unsigned colour) {
  // 400 is the midpoint of 280 and 520; a text 100 pixels wide starts at 350.
  DrawText(400 - MeasureText(words, -1) / 2, y, words, colour, 0);
}

}  // namespace

void DrawFailureCard(StageState& stage) {
  const FailureCard& card = stage.failureCard;
  if (!card.shown) return;
  // The card ends at y 330 with the score line and at 290 without it.
  const int bottom = card.pointsLost >= 0 ? kTop + 110 : kTop + 70;
  DrawRect(kLeft - 3, kTop - 3, kRight + 3, bottom + 3, MakeColor(40, 32, 48), 1);
  DrawRect(kLeft, kTop, kRight, bottom, MakeColor(255, 250, 240), 1);
  DrawRect(kLeft + 8, kTop + 8, kRight - 8, bottom - 8, MakeColor(244, 207, 148), 0);
  UseStageFontSize(stage, 32);
  SetFontThickness(7);
  Centred(kTop + 18, CurrentStageCaptions()->failed, MakeColor(230, 70, 90));
  if (card.pointsLost >= 0) {
    UseStageFontSize(stage, 24);
    SetFontThickness(5);
    char line[64];
    std::snprintf(line, sizeof line, "%s  -%d", CurrentStageCaptions()->pointsLost, card.pointsLost);
    Centred(kTop + 66, line, MakeColor(40, 32, 48));
  }
  // Set on both paths, so the title's size 32 and thickness 7 do not carry over into whatever is
  // drawn next.
  UseStageFontSize(stage, 24);
  SetFontThickness(5);
}
