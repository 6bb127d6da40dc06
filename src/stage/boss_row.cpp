#include "stage/boss_row.h"

#include <algorithm>

#include "platform/images.h"
#include "platform/text.h"
#include "stage/stage_captions.h"
#include "stage/stage_content.h"
#include "stage/stage_drawing.h"
#include "stage/stage_state.h"

namespace {

// The row sits on the strip's gold edge, in the colours of the strip's sockets.
constexpr int kTop = 42;
constexpr int kBottom = 66;
constexpr int kLeft = 6;
constexpr int kFlashFrames = 30;
constexpr int kPip = 12;
constexpr int kPipStep = 16;

unsigned SocketFill() { return MakeColor(20, 28, 60); }
unsigned SocketEdge() { return MakeColor(143, 166, 232); }
unsigned Gold() { return MakeColor(255, 216, 106); }
unsigned Heart() { return MakeColor(255, 90, 110); }
unsigned White() { return MakeColor(255, 255, 255); }

void Panel(int right, bool flashing) {
  DrawRect(kLeft, kTop, right, kBottom, SocketFill(), 1);
  DrawRect(kLeft, kTop, right, kBottom, flashing ? Gold() : SocketEdge(), 0);
  if (flashing) DrawRect(kLeft + 1, kTop + 1, right - 1, kBottom - 1, Gold(), 0);
}

// A pip: filled while the hit is still needed; the one just taken blinks white, then is hollow.
void Pip(int x, bool needed, bool justTaken, int flash) {
  const int y = (kTop + kBottom - kPip) / 2;
  if (justTaken && flash > 0 && (flash / 4) % 2 == 0) {
    DrawRect(x - 2, y - 2, x + kPip + 2, y + kPip + 2, White(), 1);
    return;
  }
  if (needed) DrawRect(x, y, x + kPip, y + kPip, Heart(), 1);
  DrawRect(x, y, x + kPip, y + kPip, needed ? White() : SocketEdge(), 0);
}

// A bar of `width` pixels from x, filled for `part` of `whole`.
void Bar(int x, int width, int part, int whole, unsigned colour) {
  const int y0 = kTop + 7, y1 = kBottom - 7;
  DrawRect(x, y0, x + width, y1, SocketEdge(), 0);
  const int filled = whole > 0 ? std::clamp(part, 0, whole) * (width - 2) / whole : 0;
  if (filled > 0) DrawRect(x + 1, y0 + 1, x + 1 + filled, y1 - 1, colour, 1);
}

// Text on the row; returns the x just after it.
int Words(int x, const char* words, unsigned colour) {
  DrawText(x, kTop + 4, words, colour, 0);
  return x + MeasureText(words, -1);
}

int Number(int x, int value, unsigned colour) {
  DrawFormattedText(x, kTop + 4, colour, "%d", value);
  return x + MeasureFormattedText("%d", value);
}

void HitsRow(const BossProgress& progress, const StageState& stage) {
  const int flash = stage.bossRowFlash;
  int x = kLeft + 8;
  const int width = 8 + (progress.phase ? 70 : 0) + 40 + progress.total * kPipStep + 36;
  Panel(kLeft + width, flash > 0);
  if (progress.phase) {
    x = Words(x, CurrentStageCaptions()->phase, Gold());
    x = Words(x, HudNumeral(progress.phase), Gold());
    x = Words(x, CurrentStageCaptions()->phaseAfter, Gold()) + 10;
  }
  x = Words(x, CurrentStageCaptions()->hitsLeft, White()) + 6;
  for (int k = 0; k < progress.total; ++k) Pip(x + k * kPipStep, k < progress.left, k == progress.left, flash);
  x += progress.total * kPipStep + 4;
  Number(x, progress.left, flash > 0 ? Gold() : White());
}

void SecondsRow(const BossProgress& progress) {
  Panel(kLeft + 280, false);
  int x = Words(kLeft + 8, CurrentStageCaptions()->secondsLeft, White()) + 6;
  x = Number(x, progress.left, Gold()) + 4;
  x = Words(x, CurrentStageCaptions()->seconds, White()) + 10;
  Bar(x, kLeft + 270 - x, progress.left, progress.total, Gold());
}

void DistanceRow(const BossProgress& progress) {
  Panel(kLeft + 330, false);
  const int x = Words(kLeft + 8, CurrentStageCaptions()->toTheShore, White()) + 10;
  Bar(x, kLeft + 320 - x, progress.total - progress.left, progress.total, MakeColor(110, 200, 255));
}

}  // namespace

void DrawBossRow(StageState& stage) {
  const BossProgress progress = ActiveBossProgress(stage.time, *stage.player);
  if (progress.gauge == BossGauge::kNone) return;
  // A hit that counts starts the flash; the count is remembered between frames only for that.
  if (stage.bossRowShownLeft >= 0 && progress.left < stage.bossRowShownLeft && progress.gauge == BossGauge::kHits) {
    stage.bossRowFlash = kFlashFrames;
  }
  stage.bossRowShownLeft = progress.left;
  UseStageFontSize(stage, 16);
  SetFontThickness(5);
  if (progress.gauge == BossGauge::kHits) HitsRow(progress, stage);
  else if (progress.gauge == BossGauge::kSeconds) SecondsRow(progress);
  else DistanceRow(progress);
  if (stage.bossRowFlash > 0 && !stage.paused) stage.bossRowFlash -= 1;
  UseStageFontSize(stage, 24);  // the HUD's size, which the results panel draws in
}
