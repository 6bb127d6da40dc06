#include "stage/block_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "stage/blocks.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The grid's cells are squares of this side at least; more bars share a cell in a larger stage.
constexpr double kCellSide = 128.0;
constexpr double kMostCells = 1 << 16;
// Slack around a bar's area for the rounding of its end points.
constexpr double kSlack = 1.0;

struct Envelope {
  double left, top, right, bottom;
};

struct BlockIndex {
  bool stale = true;
  std::vector<Block*> order;
  std::vector<Block*> awake;
  std::vector<Block*> controlled;
  double thickest = 0.0;
  // The grid: cells of `side` from (left, top), columns x rows, each holding list positions.
  double left = 0.0, top = 0.0, side = kCellSide;
  long columns = 0, rows = 0;
  bool oneCell = false;  // every bar in the one cell
  std::vector<std::vector<uint32_t>> cells;
  // The last look-up's cells and what it found.
  long lastCells[4] = {-1, -1, -1, -1};
  std::vector<Block*> lastNear;
};

BlockIndex blockIndex;

// The area a bar can ever cover: a turning bar stays within its half length of its centre, a slider
// within 100 of its origin along either axis (its end points a pixel's rounding further).
Envelope EnvelopeOf(const Block& block) {
  const double* box = block.segmentBox;
  Envelope area{box[0], box[1], box[2], box[3]};
  double cx = block.x, cy = block.y, range = block.halfLength;
  if (block.motion == kMotionSliding) {
    cx = block.originX;
    cy = block.originY;
    range = block.halfLength + 100.0;
  }
  area.left = std::min(area.left, cx - range);
  area.top = std::min(area.top, cy - range);
  area.right = std::max(area.right, cx + range);
  area.bottom = std::max(area.bottom, cy + range);
  if (block.motion == kMotionSliding) {  // and wherever it stands now
    area.left = std::min(area.left, block.x - block.halfLength);
    area.top = std::min(area.top, block.y - block.halfLength);
    area.right = std::max(area.right, block.x + block.halfLength);
    area.bottom = std::max(area.bottom, block.y + block.halfLength);
  }
  return {area.left - kSlack, area.top - kSlack, area.right + kSlack, area.bottom + kSlack};
}

// The cell column (row) of a coordinate, held between -1 and the grid's width (height) so that a far
// coordinate makes no overflowing conversion.
long CellOf(double at, double start, long count) {
  const double cell = std::floor((at - start) / blockIndex.side);
  return static_cast<long>(std::clamp(cell, -1.0, static_cast<double>(count)));
}
long CellColumn(double x) { return CellOf(x, blockIndex.left, blockIndex.columns); }
long CellRow(double y) { return CellOf(y, blockIndex.top, blockIndex.rows); }

void Rebuild() {
  blockIndex = BlockIndex{};
  blockIndex.stale = false;
  for (Block* block = blocks.head; block; block = block->next) {
    block->listOrder = blockIndex.order.size();
    blockIndex.order.push_back(block);
    block->awake = !BlockStill(*block);
    if (block->awake) blockIndex.awake.push_back(block);
    if (block->pointerControlled && (block->motion == kMotionPivoting || block->motion == kMotionSliding)) {
      blockIndex.controlled.push_back(block);
    }
    blockIndex.thickest = std::max(blockIndex.thickest, block->thickness);
  }
  std::vector<Envelope> areas;
  double right = 0.0, bottom = 0.0;
  bool bounded = true;
  for (const Block* block : blockIndex.order) {
    const Envelope area = EnvelopeOf(*block);
    bounded = bounded && std::isfinite(area.left) && std::isfinite(area.top) && std::isfinite(area.right) &&
              std::isfinite(area.bottom);
    if (areas.empty()) {
      blockIndex.left = area.left;
      blockIndex.top = area.top;
      right = area.right;
      bottom = area.bottom;
    }
    blockIndex.left = std::min(blockIndex.left, area.left);
    blockIndex.top = std::min(blockIndex.top, area.top);
    right = std::max(right, area.right);
    bottom = std::max(bottom, area.bottom);
    areas.push_back(area);
  }
  // A bar somewhere without bounds leaves one cell for all.
  if (!bounded || areas.empty()) {
    blockIndex.columns = blockIndex.rows = 1;
    blockIndex.oneCell = true;
    blockIndex.cells.assign(1, {});
    for (uint32_t i = 0; i < blockIndex.order.size(); ++i) blockIndex.cells[0].push_back(i);
    return;
  }
  while (((right - blockIndex.left) / blockIndex.side + 1) * ((bottom - blockIndex.top) / blockIndex.side + 1) > kMostCells) {
    blockIndex.side *= 2.0;
  }
  blockIndex.columns = static_cast<long>(std::floor((right - blockIndex.left) / blockIndex.side)) + 1;
  blockIndex.rows = static_cast<long>(std::floor((bottom - blockIndex.top) / blockIndex.side)) + 1;
  blockIndex.cells.assign(static_cast<size_t>(blockIndex.columns * blockIndex.rows), {});
  for (uint32_t i = 0; i < areas.size(); ++i) {
    const long c0 = CellColumn(areas[i].left), c1 = CellColumn(areas[i].right);
    const long r0 = CellRow(areas[i].top), r1 = CellRow(areas[i].bottom);
    for (long r = r0; r <= r1; ++r) {
      for (long c = c0; c <= c1; ++c) blockIndex.cells[static_cast<size_t>(r * blockIndex.columns + c)].push_back(i);
    }
  }
}

void Refresh() {
  if (blockIndex.stale) Rebuild();
}

}  // namespace

void NoteBlockListChanged() { blockIndex.stale = true; }

bool BlockStill(const Block& block) {
  const double* pose = block.endsPose;
  if (pose[0] != block.x || pose[1] != block.y || pose[2] != block.angle || pose[3] != block.halfLength) return false;
  if (block.motion != kMotionSliding) return block.spin == 0.0 && block.angle <= kPi && block.angle >= -kPi;
  const double offset = block.vertical ? block.y - block.originY : block.x - block.originX;
  return block.vx == 0.0 && block.vy == 0.0 && block.offset == offset && offset <= 100.0 && offset >= -100.0;
}

void WakeBlock(Block& block) {
  Refresh();
  if (block.awake) return;
  block.awake = true;
  const auto at = std::upper_bound(blockIndex.awake.begin(), blockIndex.awake.end(), &block,
                                   [](const Block* a, const Block* b) { return a->listOrder < b->listOrder; });
  blockIndex.awake.insert(at, &block);
}

std::vector<Block*>& AwakeBlocks() {
  Refresh();
  return blockIndex.awake;
}

const std::vector<Block*>& ControlledBlocks() {
  Refresh();
  return blockIndex.controlled;
}

double ThickestBlock() {
  Refresh();
  return blockIndex.thickest;
}

const std::vector<Block*>& BlocksNear(double left, double top, double right, double bottom) {
  Refresh();
  std::vector<Block*>& near = blockIndex.lastNear;
  if (blockIndex.oneCell) return blockIndex.order;
  const long c0 = std::max(0L, CellColumn(left)), c1 = std::min(blockIndex.columns - 1, CellColumn(right));
  const long r0 = std::max(0L, CellRow(top)), r1 = std::min(blockIndex.rows - 1, CellRow(bottom));
  // The ball stays in the same cells for many substeps: the same cells give the same bars.
  long* last = blockIndex.lastCells;
  if (last[0] == c0 && last[1] == c1 && last[2] == r0 && last[3] == r1) return near;
  near.clear();
  for (long r = r0; r <= r1; ++r) {
    for (long c = c0; c <= c1; ++c) {
      for (uint32_t i : blockIndex.cells[static_cast<size_t>(r * blockIndex.columns + c)]) near.push_back(blockIndex.order[i]);
    }
  }
  if (near.size() > 1) {
    std::sort(near.begin(), near.end(), [](const Block* a, const Block* b) { return a->listOrder < b->listOrder; });
    near.erase(std::unique(near.begin(), near.end()), near.end());
  }
  last[0] = c0;
  last[1] = c1;
  last[2] = r0;
  last[3] = r1;
  return near;
}
