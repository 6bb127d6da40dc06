#pragma once
// The boss row under the HUD strip: pips for the hits still needed (one drops with a flash when a
// hit counts), the seconds still to survive, or the way still to swim.

struct StageState;

// Drawn on boss stages only; nothing on the others.
void DrawBossRow(StageState& stage);
