#include "stage/clock_warning.h"

#include "platform/images.h"
#include "platform/text.h"
#include "shell/sound_bank.h"
#include "stage/stage_state.h"

namespace {

constexpr int kBlinkSubsteps = 300;  // half a second on, half a second off

}  // namespace

bool ClockWarningShown(int stage, int time) { return stage >= 1 && stage <= 3 && time >= kClockWarningFrom; }

bool ClockWarningSoundDue(int stage, int before, int after) {
  return stage >= 1 && stage <= 3 && before < kClockWarningSound && after >= kClockWarningSound;
}

void SoundClockWarning(int stage, int before, int after) {
  if (ClockWarningSoundDue(stage, before, after)) PlayEffect(kSoundWarning);
}

void DrawHudClock(const StageState& stage) {
  const int seconds = stage.time / 600;
  const int x = 260 - MeasureFormattedText("%d", seconds);
  if (!ClockWarningShown(stage.stage, stage.time)) {
    DrawFormattedText(x, 4, MakeColor(255, 255, 255), "%d", seconds);
    return;
  }
  // The lit half: the clock's socket glows red under white numbers; the other half: red numbers.
  if ((stage.time / kBlinkSubsteps) % 2 == 0) {
    DrawRect(153, 4, 266, 27, MakeColor(220, 40, 40), 1);
    DrawFormattedText(x, 4, MakeColor(255, 255, 255), "%d", seconds);
  } else {
    DrawFormattedText(x, 4, MakeColor(255, 80, 60), "%d", seconds);
  }
}
