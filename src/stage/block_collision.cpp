#include "stage/block_collision.h"
#include "platform/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "shell/sound_bank.h"
#include "stage/block_index.h"
#include "stage/blocks.h"
#include "stage/geometry.h"
#include "stage/player.h"

void CollideWithBlock(Player& player, Block& block) {
  const Vec2 centre{player.x, player.y};
  const int contact = BlockContact(block, centre, player.radius);
  const double n = ContactNormal(contact, centre, block);
  const SineCosine turn = SinCos(n);
  const Vec2 normal{turn.cosine, turn.sine};
  const Vec2 point{player.x - normal.x * player.radius, player.y - normal.y * player.radius};
  const Vec2 surface = SurfaceVelocity(block, point);
  const double relativeX = player.vx - surface.x;
  const double relativeY = player.vy - surface.y;

  // Restitution: a fast-turning bar bounces less.
  const double k = Cos(n - Atan2(relativeY, relativeX) + std::numbers::pi);
  double impulse = Hypot(relativeX, relativeY) * k * (block.bounce - std::fabs(2 * block.spin) + player.bounce);

  // Push-out: at least enough to leave the bar's thickness.
  const Vec2 endA{block.endA[0], block.endA[1]};
  const Vec2 endB{block.endB[0], block.endB[1]};
  double distance = -1.0;
  if (contact == kContactEndA) distance = Hypot(point.x - endA.x, point.y - endA.y);
  else if (contact == kContactEndB) distance = Hypot(point.x - endB.x, point.y - endB.y);
  else if (contact == kContactSide) distance = PointLineDistance(endA, endB, point);
  if (distance >= 0.0 && block.thickness - distance > impulse) impulse = block.thickness - distance;

  impulse = std::min(impulse, 100.0);
  if (impulse > 1) PlayEffect(block.damage > 0 ? kSoundThud : kSoundBoing);
  player.vx += normal.x * impulse;
  player.vy += normal.y * impulse;
  PlayerMotion(player);

  if (block.seesaw) {
    const double qx = player.x - normal.x * (player.radius * block.thickness) - block.x;
    const double qy = player.y - normal.y * (player.radius * block.thickness) - block.y;
    const double length = Hypot(qx, qy);
    const double beta = Atan2(qy, qx) - block.angle;
    const SineCosine betaTurn = SinCos(beta);
    const double sign = betaTurn.sine * betaTurn.cosine > 0 ? 1.0 : -1.0;
    block.spin += std::fabs(Sin(n - block.angle)) * sign * impulse * length / block.inertia / std::numbers::pi *
                  block.bounce;
    if (!BlockStill(block)) WakeBlock(block);  // MoveBlocks turns it from now on
  }
}

namespace {

// The player against one block: false when they do not touch.
bool CollideIfTouching(Player& player, Block* block) {
  const double reach = block->thickness + player.radius;
  // Most bars are far from the ball: a ball outside the box around the bar (with a pixel to spare
  // for rounding) cannot touch it, so the exact test is left for the few near ones.
  const double margin = reach + 1.0;
  const double* box = block->segmentBox;
  if (player.x < box[0] - margin || player.x > box[2] + margin || player.y < box[1] - margin ||
      player.y > box[3] + margin) {
    return false;
  }
  const Vec2 a{block->endA[0], block->endA[1]};
  const Vec2 b{block->endB[0], block->endB[1]};
  if (!CapsuleHit(a, b, {player.x, player.y}, reach)) return false;
  if (block->damage != 0) HurtPlayer(player, block->damage);
  CollideWithBlock(player, *block);
  if (!BlockStill(*block)) WakeBlock(*block);
  return true;
}

}  // namespace

void PlayerBlockCollisions(Player& player) {
  if (!std::isfinite(player.x) || !std::isfinite(player.y) || !std::isfinite(player.radius)) {
    for (Block* block = blocks.head; block; block = block->next) CollideIfTouching(player, block);
    return;
  }
  // Only the blocks whose area lies near the ball, in list order; a touch moves the ball, so the
  // blocks after the touched one are looked up again around where it is now.
  size_t from = 0;
  for (;;) {
    const double margin = player.radius + ThickestBlock() + 1.0;
    const std::vector<Block*>& near =
        BlocksNear(player.x - margin, player.y - margin, player.x + margin, player.y + margin);
    bool touched = false;
    for (Block* block : near) {
      if (block->listOrder < from) continue;
      if (CollideIfTouching(player, block)) {
        from = block->listOrder + 1;
        touched = true;
        break;
      }
    }
    if (!touched) return;
  }
}
