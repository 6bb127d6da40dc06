#pragma once
// What a boss stage shows of the fight under the HUD strip: the hits still needed, the seconds
// still to survive, or the distance still to swim; the final boss also names its phase.

enum class BossGauge { kNone, kHits, kSeconds, kDistance };

struct BossProgress {
  BossGauge gauge = BossGauge::kNone;
  int left = 0;   // hits still needed, whole seconds left (rounded up), or pixels to the goal
  int total = 0;  // the same at the start of the fight
  int phase = 0;  // the final boss's phase, 1 to 3; 0 for the other bosses
  bool operator==(const BossProgress&) const = default;
};
