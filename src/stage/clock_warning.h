#pragma once
// The warning before the late bombardment of the ordinary stages (bombs from 120 seconds on): the
// HUD clock turns red and blinks from 100 seconds, and one warning sound plays at 110 seconds.

struct StageState;

constexpr int kClockWarningFrom = 60000;   // substeps: 100 seconds
constexpr int kClockWarningSound = 66000;  // 110 seconds

// True while the clock shows the warning: stages 1 to 3 from 100 seconds on.
bool ClockWarningShown(int stage, int time);
// True when the warning sound belongs to a frame whose substeps took the clock from `before` to
// `after`.
bool ClockWarningSoundDue(int stage, int before, int after);
// Plays the warning sound when it is due.
void SoundClockWarning(int stage, int before, int after);

// The HUD clock (whole seconds ending at x 260), in white or, during the warning, blinking red.
void DrawHudClock(const StageState& stage);
