#include "content_state.h"

#include "content/area3_boss.h"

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
    case 34: {
      const Area3BossState saved = area3Boss;
      return {[saved](const PointerRemap& remap) {
        area3Boss = saved;
        area3Boss.boss = remap(saved.boss);
      }};
    }
    default:
      return {};
  }
}
