/*
 * Owns the terrain blocks: creates them from a table of kinds, moves them, keeps their end points
 * current and queues their pictures. CreateBlock fills a block, computes its ends and appends it
 * to the list, which marks the block index stale. MoveBlocks then visits the index's list of
 * moving blocks, turns or slides each one, refreshes its ends and drops it once BlockStill holds.
 * The end points, segment box and centre distance are derived values, so a change of pose needs
 * UpdateBlockEnds before they are read.
 */
#include "stage/blocks.h"
#include "platform/maths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/camera.h"
#include "shell/draw_queue.h"
#include "stage/block_index.h"
#include "stage/geometry.h"

LinkedList<Block> blocks;
bool blockGrabbed = false;

namespace {

constexpr double kPi = std::numbers::pi;

struct KindRow {
  int kind;
  int motion;
  double halfLength;
  double thickness;
  double bounce;
  double inertia;
};

// Bars, sliders, seesaws, fixed bars and pegs by their (remapped) kind.
constexpr KindRow kKindTable[] = {
    {1, 1, 100, 10, 0.95, 1},    {2, 1, 100, 10, 0.5, 1},     {3, 1, 100, 10, 1.7, 1},
    {4, 1, 50, 10, 0.95, 1},     {5, 1, 50, 10, 0.5, 1},      {6, 1, 50, 10, 1.7, 1},
    {7, 1, 200, 10, 0.95, 1},    {8, 1, 200, 10, 0.5, 1},     {9, 1, 200, 10, 1.7, 1},
    {11, 2, 100, 10, 0.99, 1},   {12, 2, 100, 10, 0.6, 1},    {13, 2, 100, 10, 1.7, 1},
    {14, 2, 50, 10, 0.99, 1},    {15, 2, 50, 10, 0.6, 1},     {16, 2, 50, 10, 1.7, 1},
    {21, 2, 100, 10, 0.99, 1},   {22, 2, 100, 10, 0.6, 1},    {23, 2, 100, 10, 1.7, 1},
    {24, 2, 50, 10, 0.99, 1},    {25, 2, 50, 10, 0.6, 1},     {26, 2, 50, 10, 1.7, 1},
    {-1, 1, 100, 10, 0.95, 8000}, {-2, 1, 100, 10, 0.55, 9000}, {-3, 1, 100, 10, 1.75, 9000},
    {-4, 1, 100, 10, 0.95, 14000}, {-5, 1, 100, 10, 0.55, 14000}, {-6, 1, 100, 10, 1.75, 14000},
    {-7, 1, 100, 10, 0.85, 4000}, {-8, 1, 100, 10, 0.45, 4000}, {-9, 1, 100, 10, 1.65, 4000},
    {-11, 0, 100, 10, 0.99, 1},  {-12, 0, 100, 10, 0.5, 1},   {-13, 0, 100, 10, 1.5, 1},
    {-14, 0, 50, 10, 0.99, 1},   {-15, 0, 50, 10, 0.5, 1},    {-16, 0, 50, 10, 1.5, 1},
    {-17, 0, 200, 10, 0.99, 1},  {-18, 0, 200, 10, 0.5, 1},   {-19, 0, 200, 10, 1.5, 1},
    {-21, 0, 0, 10, 0.99, 1},    {-22, 0, 0, 10, 0.5, 1},     {-23, 0, 0, 10, 1.5, 1},
    {-24, 0, 0, 20, 0.99, 1},    {-25, 0, 0, 20, 0.5, 1},     {-26, 0, 0, 20, 1.5, 1},
    {-27, 0, 0, 30, 0.99, 1},    {-28, 0, 0, 30, 0.5, 1},     {-29, 0, 0, 30, 1.5, 1},
};

// Returns null for a kind without a row, such as 0 or 10; CreateBlock then leaves the size at its
// zero defaults.
const KindRow* FindKind(int kind) {
  for (const KindRow& row : kKindTable) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// The order of the tests matters: -9 to 9 pivot, then kinds above 10 slide, and the rest stay
// fixed. So 14 slides while -14 is fixed.
int MotionRule(int kind) {
  if (std::abs(kind) < 10) return kMotionPivoting;
  if (kind > 10) return kMotionSliding;
  return kMotionFixed;
}

double WrapAngle(double angle) {
  if (angle > kPi) return angle - 2.0 * kPi;
  if (angle < -kPi) return angle + 2.0 * kPi;
  return angle;
}

// A bar that does not turn and whose angle needs no wrapping: turning it by its spin would change
// nothing (most bars, most of the time).
bool AtRest(const Block& block) { return block.spin == 0.0 && block.angle <= kPi && block.angle >= -kPi; }

// Keeps a slider within 100 of its origin along its axis.
void UpdateSlider(Block& block) {
  if (std::fabs(block.vy) > 1e-6) block.y += block.vy / 10.0;
  if (std::fabs(block.vx) > 1e-6) block.x += block.vx / 10.0;
  double& position = block.vertical ? block.y : block.x;
  double& velocity = block.vertical ? block.vy : block.vx;
  const double origin = block.vertical ? block.originY : block.originX;
  // Taken before the limit is applied, so an overshoot of 100.3 stays here while the position goes
  // back to 99.9999. BlockStill sees the mismatch and keeps the slider moving one more substep,
  // which brings the two into agreement.
  block.offset = position - origin;
  if (block.offset > 100.0) {
    position = origin + 100.0 - 0.0001;
    velocity = 0.0;
  } else if (block.offset < -100.0) {
    position = origin - 100.0 + 0.0001;
    velocity = 0.0;
  }
  block.vx *= 0.99;
  block.vy *= 0.99;
}

}  // namespace

void UpdateBlockEnds(Block& block) {
  // Most bars stand still most of the time: their ends are only worked out again once they moved.
  double* pose = block.endsPose;
  // The comparison is exact. A new block's kept half length of -1 matches no real one, which
  // forces the first computation.
  if (pose[0] == block.x && pose[1] == block.y && pose[2] == block.angle && pose[3] == block.halfLength) return;
  pose[0] = block.x;
  pose[1] = block.y;
  pose[2] = block.angle;
  pose[3] = block.halfLength;
  const SineCosine towardsB = SinCos(block.angle);
  const SineCosine towardsA = SinCos(block.angle + kPi);
  block.endB[0] = block.x + block.halfLength * towardsB.cosine;
  block.endB[1] = block.y + block.halfLength * towardsB.sine;
  block.endA[0] = block.x + block.halfLength * towardsA.cosine;
  block.endA[1] = block.y + block.halfLength * towardsA.sine;
  // Covers the bare segment without its thickness; MayTouchCapsule adds the radius itself.
  block.segmentBox[0] = std::min(block.endA[0], block.endB[0]);
  block.segmentBox[1] = std::min(block.endA[1], block.endB[1]);
  block.segmentBox[2] = std::max(block.endA[0], block.endB[0]);
  block.segmentBox[3] = std::max(block.endA[1], block.endB[1]);
  // Not always 0: the rounding may send the distance's square below zero, and the distance is then
  // taken to endA. The drag test of a released bar reads it.
  block.centreDistance = PointLineDistance({block.endA[0], block.endA[1]}, {block.endB[0], block.endB[1]}, {block.x, block.y});
}

// The list owns the returned block, and RemoveBlock frees it. The picture is looked up by the kind
// as given, before remapping, so spiked blocks can have their own.
Block* CreateBlock(double x, double y, double angle, int kind) {
  auto* block = new Block;
  block->x = x;
  block->y = y;
  block->angle = angle;
  block->originX = block->grabX = x;
  block->originY = block->grabY = y;
  block->pointerControlled = kind > 0;
  block->image = BlockImageOf(kind);

  // Spiked versions of the fixed bars and pegs share the rows of their harmless kinds.
  int mapped = kind;
  // For example, -35 and -55 both become -15, a fixed bar of half length 50, with damage 10 and
  // 30.
  if (kind >= -49 && kind <= -31) {
    mapped = kind + 20;
    block->damage = 10;
  } else if (kind >= -69 && kind <= -51) {
    mapped = kind + 40;
    block->damage = 30;
  }
  if (mapped >= 11 && mapped <= 19) block->vertical = true;
  if (mapped >= 21 && mapped <= 29) block->vertical = false;

  if (const KindRow* row = FindKind(mapped)) {
    block->halfLength = row->halfLength;
    block->thickness = row->thickness;
    block->bounce = row->bounce;
    block->inertia = row->inertia;
  } else {
    block->vertical = false;  // an invisible point at the centre
  }
  block->reach = block->halfLength;
  block->motion = MotionRule(mapped);
  block->seesaw = mapped >= -9 && mapped <= -1;
  block->kind = mapped;
  // Must precede the index's next rebuild, which reads the segment box for the grid and the kept
  // pose to judge stillness.
  UpdateBlockEnds(*block);
  AppendNode(blocks, block);
  NoteBlockListChanged();
  return block;
}

// Compacts the list in place: kept never passes the reading position, so no unread entry is
// overwritten and list order survives.
void MoveBlocks() {
  std::vector<Block*>& moving = AwakeBlocks();
  size_t kept = 0;
  for (Block* block : moving) {
    switch (block->motion) {
      case kMotionPivoting:
        if (AtRest(*block)) break;
        block->angle = WrapAngle(block->angle + block->spin / 10.0);
        // Over 100 substeps a seesaw keeps about 61% of its spin, other pivoting bars about 45%.
        block->spin *= block->seesaw ? 0.995 : 0.992;
        break;
      case kMotionSliding:
        UpdateSlider(*block);
        break;
      default:
        if (AtRest(*block)) break;
        // No damping here: a fixed block given a spin keeps turning at that rate.
        block->angle = WrapAngle(block->angle + block->spin / 10.0);
        break;
    }
    // Has to come before BlockStill, which reports any block whose kept pose is out of date as
    // moving.
    UpdateBlockEnds(*block);
    block->awake = !BlockStill(*block);
    if (block->awake) moving[kept++] = block;
  }
  moving.resize(kept);
}

void DrawBlock(const Block& block) {
  const double margin = block.halfLength + block.reach + block.thickness + 5.0;
  const double sx = block.x - cameraX;
  const double sy = block.y - cameraY;
  // The margin lets a block be drawn while its centre is off screen: 415 pixels for a bar of half
  // length 200.
  if (!(-margin < sx && sx < 800.0 + margin && -margin < sy && sy < 600.0 + margin)) return;
  const int x = static_cast<int>(sx);
  const int y = static_cast<int>(sy);
  QueueDraw(x, y, 10, block.image, block.angle, 1.0, false);
  if (block.selected) QueueDraw(x, y, 9, blockSelectImage, 0.0, 1.0, false);
}

void UnlinkBlock(Block* block) {
  UnlinkNode(blocks, block);
  // The index holds plain pointers to blocks, so it must be rebuilt before it is used again.
  NoteBlockListChanged();
}

void RemoveBlock(Block* block) {
  UnlinkBlock(block);
  delete block;
}

void RemoveAllBlocks() {
  while (blocks.head) RemoveBlock(blocks.head);
  // Left true, this would make the drag functions skip every unselected block, so no newly created
  // bar could be grabbed.
  blockGrabbed = false;
}
