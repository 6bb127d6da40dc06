/*
 * Copies the global boss record of a stage into a closure and puts it back when that closure is
 * run. SaveContentState picks the record from area and stage at snapshot time; restore later
 * overwrites the live record and passes each saved actor or block reference through PointerRemap.
 * The remap's maps must therefore be filled with the rebuilt copies before restore is called.
 */
#include "content_state.h"

#include "content/area2_boss.h"
#include "content/area3_boss.h"
#include "content/area4_boss.h"
#include "content/area5_boss.h"
#include "content/area6_boss.h"
#include "content/area7_boss.h"
#include "content/area8_boss.h"

// The old address serves only as a map key and is never dereferenced, so the actor it named may
// already be freed.
Actor* PointerRemap::operator()(const Actor* old) const {
  const auto found = actors.find(old);
  return found == actors.end() ? nullptr : found->second;
}

Block* PointerRemap::operator()(const Block* old) const {
  const auto found = blocks.find(old);
  return found == blocks.end() ? nullptr : found->second;
}

ContentState SaveContentState(int area, int stage) {
  // One case per boss record: copy it, and on restore put it back with its references moved.
  switch (area * 10 + stage) {
    case 24: {
      const Area2BossState saved = area2Boss;
      // The copy is captured by value and only read, so one snapshot can be restored many times,
      // each time with another remap.
      return {[saved](const PointerRemap& remap) {
        area2Boss = saved;
        area2Boss.boss = remap(saved.boss);
      }};
    }
    case 44: {
      const Area4BossState saved = area4Boss;
      return {[saved](const PointerRemap& remap) {
        // Assigning the whole record also brings back the old addresses, so the remaps must follow
        // it. A reference added to the record needs its own line here.
        area4Boss = saved;
        area4Boss.boss = remap(saved.boss);
        area4Boss.paddle = remap(saved.paddle);
        area4Boss.trackedShot = remap(saved.trackedShot);
        area4Boss.reflectedShot = remap(saved.reflectedShot);
      }};
    }
    case 84: {
      const FinalBossState saved = finalBoss;
      return {[saved](const PointerRemap& remap) {
        finalBoss = saved;
        finalBoss.boss = remap(saved.boss);
        finalBoss.trackedShot = remap(saved.trackedShot);
        finalBoss.barrierLeft = remap(saved.barrierLeft);
        finalBoss.barrierRight = remap(saved.barrierRight);
      }};
    }
    case 74: {
      const Area7BossState saved = area7Boss;
      return {[saved](const PointerRemap& remap) {
        area7Boss = saved;
        area7Boss.boss = remap(saved.boss);
        area7Boss.trackedShot = remap(saved.trackedShot);
      }};
    }
    case 54: {
      const Area5BossState saved = area5Boss;
      return {[saved](const PointerRemap& remap) {
        area5Boss = saved;
        area5Boss.boss = remap(saved.boss);
        area5Boss.trackedShot = remap(saved.trackedShot);
      }};
    }
    case 64: {
      const Area6BossState saved = area6Boss;
      return {[saved](const PointerRemap& remap) {
        area6Boss = saved;
        area6Boss.boss = remap(saved.boss);
        area6Boss.missile = remap(saved.missile);
      }};
    }
    case 34: {
      const Area3BossState saved = area3Boss;
      return {[saved](const PointerRemap& remap) {
        area3Boss = saved;
        area3Boss.boss = remap(saved.boss);
      }};
    }
    default:
      // The function is left empty, and calling an empty std::function throws, so callers must
      // test it first.
      return {};
  }
}
