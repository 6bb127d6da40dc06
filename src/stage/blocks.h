#pragma once
// The terrain: bars with rounded ends (a segment with a thickness) and round pegs. Bars stay put,
// pivot about their centre, slide along one axis, or rock like a seesaw when the ball hits them.
#include <cstddef>

#include "shell/linked_list.h"

enum BlockMotion { kMotionFixed = 0, kMotionPivoting = 1, kMotionSliding = 2 };

struct Block {
  double x = 0.0, y = 0.0;       // centre and pivot
  double angle = 0.0;            // kept in [-pi, pi]
  double endA[2] = {0.0, 0.0};   // centre + halfLength in the direction angle + pi
  double endB[2] = {0.0, 0.0};   // centre + halfLength in the direction angle
  double reach = 0.0;            // pointer reach along the bar
  double halfLength = 0.0;       // 0 for pegs
  double spin = 0.0;             // radians per frame
  double vx = 0.0, vy = 0.0;     // slide velocity, pixels per frame
  double thickness = 0.0;        // collision radius around the segment
  double bounce = 0.0;           // the block's share of the restitution
  int damage = 0;                // hit points lost per substep of contact
  double inertia = 1.0;
  int motion = kMotionFixed;
  bool pointerControlled = false;
  double grabX = 0.0, grabY = 0.0;
  double originX = 0.0, originY = 0.0;
  bool selected = false;
  bool grabSide = false;         // true: the endB half was grabbed
  int kind = 0;                  // after the spike remapping
  int image = -1;                // chosen by the kind given at creation
  bool vertical = true;          // sliders: slides along y
  double offset = 0.0;           // slider displacement along its axis
  bool seesaw = false;
  double endsPose[4] = {0.0, 0.0, 0.0, -1.0};  // x, y, angle, halfLength the ends were computed for
  double segmentBox[4] = {0.0, 0.0, 0.0, 0.0};  // left, top, right, bottom of the segment endA-endB
  double centreDistance = 0.0;   // PointLineDistance from the segment endA-endB to the centre
  bool resting = false;          // the drag test last found it let go of and at rest (see ControlBlock)
  size_t listOrder = 0;          // position in the block list, kept by the block index
  bool awake = false;            // in the block index's list of moving bars
  Block* next = nullptr;
  Block* prev = nullptr;
};

extern LinkedList<Block> blocks;
// True while some block is held by the pointer in the drag style.
extern bool blockGrabbed;
extern int blockSelectImage;

Block* CreateBlock(double x, double y, double angle, int kind);
// Recomputes the end points from the centre, angle and half length.
void UpdateBlockEnds(Block& block);
// Rotation, sliding and end points of every block, once per substep (a still block would not change,
// so only the moving ones are visited: code that sets a block's spin, speed or place other than
// through ControlBlock and CollideWithBlock wakes it, see block_index.h).
void MoveBlocks();
void DrawBlock(const Block& block);
// Takes a block out of the list without freeing it.
void UnlinkBlock(Block* block);
void RemoveBlock(Block* block);
void RemoveAllBlocks();

// The block pictures and their palette variants, loaded once at start-up.
void LoadBlockImages();
// The picture of a creation kind, -1 when it has none.
int BlockImageOf(int kind);
