#pragma once
// The actors one step of a stage script creates, listed without reading any actor the step removed.
#include <functional>
#include <vector>

struct Actor;

// Runs `step` and returns the actors it added to the world that are still there, in order. New
// actors join the end of the list, but the step may remove any actor, the last one too: removals
// are heard through the active stage's removal hook (passed on to the stage's own), so the list is
// read from the last actor of before that is still in the world. The step must not end the stage.
std::vector<Actor*> ActorsCreatedBy(const std::function<void()>& step);
