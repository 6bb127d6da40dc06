#include "support/actor_watch.h"

#include <algorithm>

#include "stage/actors.h"
#include "stage/stage_content.h"

namespace {

const StageContent* stageContent = nullptr;  // the stage's own hooks while a step is watched
StageContent watching;
std::vector<const Actor*> removed;

void HearRemoval(const Actor& actor) {
  removed.push_back(&actor);
  if (stageContent && stageContent->actorRemoved) stageContent->actorRemoved(actor);
}

}  // namespace

std::vector<Actor*> ActorsCreatedBy(const std::function<void()>& step) {
  std::vector<Actor*> before;
  for (Actor* actor = actors.head; actor; actor = actor->next) before.push_back(actor);
  stageContent = ActiveStageContent();
  watching = stageContent ? *stageContent : StageContent{};
  watching.actorRemoved = HearRemoval;
  removed.clear();
  BeginStageContent(&watching);
  step();
  if (ActiveStageContent() == &watching) BeginStageContent(stageContent);
  // A removed actor's memory may already hold a new actor: only pointers of before are compared.
  Actor* last = nullptr;
  for (auto it = before.rbegin(); it != before.rend() && !last; ++it) {
    if (std::find(removed.begin(), removed.end(), *it) == removed.end()) last = *it;
  }
  std::vector<Actor*> created;
  for (Actor* actor = last ? last->next : actors.head; actor; actor = actor->next) created.push_back(actor);
  return created;
}
