#pragma once
// Closed-form geometry shared by the block terrain and the actors: capsules (a segment with a
// thickness), the side of a bar a point touches, and axis-parallel boxes.

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

struct Block;

// True when P lies within r of the segment A-B.
bool CapsuleHit(Vec2 a, Vec2 b, Vec2 p, double r);
// Distance from P to the infinite line through A and B (|P - A| for a degenerate line).
double PointLineDistance(Vec2 a, Vec2 b, Vec2 p);

enum BlockContactKind { kContactNone = 0, kContactEndA = 1, kContactEndB = 2, kContactSide = 3 };
// Which part of the bar P touches: its side (3), the rounded end A (1) or B (2), or none (0).
int BlockContact(const Block& block, Vec2 p, double r);
// Direction from the block towards P for a contact kind, in [-pi, pi].
double ContactNormal(int contact, Vec2 p, const Block& block);
// Velocity of the block's material at P.
Vec2 SurfaceVelocity(const Block& block, Vec2 p);

// The circle (centre, r) overlaps the axis-parallel box.
bool BoxCircleHit(double left, double top, double right, double bottom, Vec2 centre, double r);
