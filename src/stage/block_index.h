#pragma once
// Which bars a substep has to visit. Most bars stand still most of the time: the bars that move are
// kept in a list of their own (in the order of the block list), the bars the pointer may move in
// another, and every bar in a grid by the area it can ever cover, so that the ball is tested only
// against the bars near it. Visiting these in list order gives the same results as walking the
// whole block list, bit for bit.
#include <cstddef>
#include <vector>

struct Block;

// The block list was changed (a block created, unlinked, or the list rebuilt): the index is made
// anew before it is next used.
void NoteBlockListChanged();

// True when moving the block would change nothing: a bar that does not turn and needs no angle
// wrapping, a slider without speed at its kept offset.
bool BlockStill(const Block& block);
// Puts a block that may no longer be still into the list of moving bars.
void WakeBlock(Block& block);
// The bars that may be moving, in list order; the caller drops those that came to rest.
std::vector<Block*>& AwakeBlocks();
// The bars the pointer may turn or slide, in list order.
const std::vector<Block*>& ControlledBlocks();

// The widest bar (its thickness): a box grown by it holds every bar that may touch it.
double ThickestBlock();
// The bars whose area may overlap the box, in list order; valid until the next look-up or change of
// the block list.
const std::vector<Block*>& BlocksNear(double left, double top, double right, double bottom);
