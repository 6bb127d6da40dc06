#include "stage/stage_world.h"

#include <algorithm>

#include "shell/config.h"
#include "shell/input_state.h"
#include "stage/actor_contact.h"
#include "stage/actors.h"
#include "stage/block_collision.h"
#include "stage/block_control.h"
#include "stage/block_index.h"
#include "stage/blocks.h"
#include "stage/stage_content.h"
#include "stage/stage_events.h"
#include "stage/stage_state.h"

namespace {

// Every actor's touch with the player; one that asks to go is removed at once.
void ActorContacts(Player& player) {
  Actor* next = nullptr;
  for (Actor* actor = actors.head; actor; actor = next) {
    next = actor->next;
    if (ActorTouches(*actor, player) && UpdateActorContact(*actor, player) == -1) RemoveActor(actor);
  }
}

// ActorContacts, UpdateActors and, ahead of its turn, MoveActors, in one visit of each actor. On a
// stage without actor hooks this is the same, bit for bit, as the three passes in their places:
// an actor's touch then reads only that actor and the ball, its update and its move only the actor
// itself, and what comes between the update and the move (the ball against the bars, the ball's
// and the bars' motion) reads no actor.
void ActorsInOnePass(Player& player) {
  Actor* next = nullptr;
  for (Actor* actor = actors.head; actor; actor = next) {
    next = actor->next;
    if (ActorTouches(*actor, player) && UpdateActorContact(*actor, player) == -1) {
      RemoveActor(actor);
      continue;
    }
    if (UpdateActor(actor)) MoveActor(*actor);
  }
}

// The actors' part of a substep before the ball meets the bars; true when it moved them too.
bool ActorsBeforeBars(Player& player) {
  if (!ActiveStageHasActorHooks()) {
    ActorsInOnePass(player);
    return true;
  }
  ActorContacts(player);
  UpdateActors();
  return false;
}

}  // namespace

int RunPlaySubstep(StageState& stage, const PointerState& pointer, bool practice) {
  Player& player = *stage.player;
  stage.time += 1;
  RunStageEvents(stage.area, stage.stage, stage.time, practice, player);
  // With the button up, a bar the drag test found let go of and at rest would be left as it is.
  const bool released = controlType == 0 && pointer.leftFrames <= 0;
  for (Block* block : ControlledBlocks()) {
    if (released && block->resting) continue;
    ControlBlock(*block, pointer, controlType);
  }
  const bool actorsMoved = ActorsBeforeBars(player);
  PlayerBlockCollisions(player);
  const int result = player.result;
  PlayerMotion(player);
  MoveBlocks();
  if (!actorsMoved) MoveActors();
  return result;
}

void RunFailedSubstep(StageState& stage) {
  Player& player = *stage.player;
  stage.time += 1;
  const bool actorsMoved = ActorsBeforeBars(player);
  PlayerBlockCollisions(player);
  PlayerMotion(player);
  MoveBlocks();
  if (!actorsMoved) MoveActors();
}

ClearScore ComputeClearScore(int stageNumber, int time, int hp, int maxHp, bool jetUsed) {
  ClearScore score;
  const int base = stageNumber == 4 ? 120 : 90;
  score.timeBonus = std::max(0, base - time / 600) * 50;
  score.healthBonus = static_cast<int>(static_cast<double>(hp) / maxHp * 3000.0);
  if (hp == maxHp) score.healthBonus += 2000;
  score.specialBonus = jetUsed ? 0 : 10000;
  if (stageNumber == 4) score.specialBonus += 5000;
  return score;
}
