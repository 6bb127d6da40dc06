#pragma once
// The boss records of the stage content, saved with a world snapshot and put back with it. A
// restored snapshot rebuilds every actor and block, so the references a record holds are moved to
// the rebuilt copies.
#include <functional>
#include <map>

struct Actor;
struct Block;

// Old actor and block addresses (as they were when the snapshot was taken) to their rebuilt copies.
struct PointerRemap {
  std::map<const Actor*, Actor*> actors;
  std::map<const Block*, Block*> blocks;
  Actor* operator()(const Actor* old) const;  // none stays none; a reference to a gone actor too
  Block* operator()(const Block* old) const;
};

struct ContentState {
  std::function<void(const PointerRemap&)> restore;  // empty for stages without a record
};

// A copy of the record of the stage being played (area, stage).
ContentState SaveContentState(int area, int stage);
