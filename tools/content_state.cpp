#include "content_state.h"

#include "content/area8_boss.h"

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
    default:
      return {};
  }
}
