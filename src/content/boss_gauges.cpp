#include "content/boss_gauges.h"

#include <algorithm>
#include <cmath>

#include "content/area1_boss.h"
#include "content/area2_boss.h"
#include "content/area3_boss.h"
#include "content/area4_boss.h"
#include "content/area5_boss.h"
#include "content/area6_boss.h"
#include "content/area7_boss.h"
#include "content/area8_boss.h"
#include "stage/player.h"

namespace {

constexpr int kSubstepsPerSecond = 600;

// The totals are the hit points each boss record starts with. After a defeat the bosses count their hit points on below zero as a burn-out clock: none left.
BossProgress Hits(int hitPoints, int total) { return {BossGauge::kHits, std::max(hitPoints, 0), total, 0}; }

}  // namespace

BossProgress Area1BossProgress(int time, const Player&) {
  const int left = std::max(kArea1BossClearTime - time, 0);
  return {BossGauge::kSeconds, (left + kSubstepsPerSecond - 1) / kSubstepsPerSecond,
          kArea1BossClearTime / kSubstepsPerSecond, 0};
}

BossProgress Area2BossProgress(int, const Player&) { return Hits(area2Boss.hitPoints, Area2BossState{}.hitPoints); }

BossProgress Area3BossProgress(int, const Player& player) {
  const int left = static_cast<int>(std::clamp(kArea3ShoreX - player.x, 0.0, kArea3ShoreX));
  return {BossGauge::kDistance, left, static_cast<int>(kArea3ShoreX), 0};
}

BossProgress Area4BossProgress(int, const Player&) { return Hits(area4Boss.hitPoints, Area4BossState{}.hitPoints); }
BossProgress Area5BossProgress(int, const Player&) { return Hits(area5Boss.hitPoints, Area5BossState{}.hitPoints); }
BossProgress Area6BossProgress(int, const Player&) { return Hits(area6Boss.hitPoints, Area6BossState{}.hitPoints); }
BossProgress Area7BossProgress(int, const Player&) { return Hits(area7Boss.hitPoints, Area7BossState{}.hitPoints); }

// Guarded from 12 down to 10, homing from 9 to 6, bouncing from 5.
BossProgress FinalBossProgress(int, const Player&) {
  BossProgress progress = Hits(finalBoss.hitPoints, FinalBossState{}.hitPoints);
  progress.phase = finalBoss.hitPoints >= 10 ? 1 : finalBoss.hitPoints >= 6 ? 2 : 3;
  return progress;
}
