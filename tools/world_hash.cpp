/*
 * Folds chosen fields of the stage, the camera, the player, the blocks and the actors into one
 * running FNV-1a value. The order of the Add calls and of both lists is part of the result, so
 * reordering either changes the hash of an unchanged world.
 */
#include "world_hash.h"

#include <cstring>

#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_state.h"

namespace {

// FNV-1a over the bytes of each value (doubles by their bit pattern, so that -0.0 and 0.0 or two
// NaNs of different payloads count as different).
struct Fnv {
  uint64_t value = 14695981039346656037ull;
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value ^= bytes[i];
      value *= 1099511628211ull;
    }
  }
  // Values go in one by one, left to right, each with its own size. Passing whole structs instead
  // would also hash padding bytes and list pointers, which can differ between equal worlds.
  template <typename... Values>
  void Add(const Values&... values) {
    (Bytes(&values, sizeof values), ...);
  }
};

}  // namespace

uint64_t WorldHash(const StageState& stage) {
  Fnv hash;
  hash.Add(stage.time, cameraX, cameraY);
  const Player& p = *stage.player;
  hash.Add(p.x, p.y, p.vx, p.vy, p.radius, p.bounce, p.drag, p.gravity, p.hp, p.energy, p.jetting, p.hurtFrames,
           p.result);
  for (const Block* b = blocks.head; b; b = b->next) {
    hash.Add(b->x, b->y, b->angle, b->endA, b->endB, b->spin, b->vx, b->vy, b->offset, b->grabX, b->grabY);
    hash.Add(b->selected, b->grabSide, b->kind, b->motion, b->halfLength, b->reach);
  }
  for (const Actor* a = actors.head; a; a = a->next) {
    hash.Add(a->x, a->y, a->vx, a->vy, a->angle, a->radius, a->kind, a->damage, a->lifetime, a->flashFrames,
             a->animTick, a->animFrame);
  }
  return hash.value;
}
