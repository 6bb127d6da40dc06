#include "content_state.h"

#include "content/area5_boss.h"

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
    case 54: {
      const Area5BossState saved = area5Boss;
      return {[saved](const PointerRemap& remap) {
        area5Boss = saved;
        area5Boss.boss = remap(saved.boss);
        area5Boss.trackedShot = remap(saved.trackedShot);
      }};
    }
    default:
      return {};
  }
}
