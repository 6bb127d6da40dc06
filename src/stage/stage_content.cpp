/*
 * Keeps the lookup that finds a stage's content and a pointer to the content in play. The calls
 * into optional hooks test both pointers on the way, so callers need no checks and get a neutral
 * answer between stages.
 */
#include "stage/stage_content.h"

namespace {

StageContentLookup contentLookup = nullptr;
const StageContent* activeContent = nullptr;

}  // namespace

void SetStageContentLookup(StageContentLookup lookup) { contentLookup = lookup; }

const StageContent* FindContent(int area, int stage) { return contentLookup ? contentLookup(area, stage) : nullptr; }

void BeginStageContent(const StageContent* content) { activeContent = content; }
void EndStageContent() { activeContent = nullptr; }
const StageContent* ActiveStageContent() { return activeContent; }

void NotifyActorTouched(const Actor& actor) {
  if (activeContent && activeContent->actorTouched) activeContent->actorTouched(actor);
}

void NotifyActorRemoved(const Actor& actor) {
  if (activeContent && activeContent->actorRemoved) activeContent->actorRemoved(actor);
}

double ActiveMissileHeading() {
  return activeContent && activeContent->missileHeading ? activeContent->missileHeading() : 0.0;
}

bool ActiveStageHasActorHooks() {
  // ActorsBeforeBars merges its passes over the actors when this is false, so a new hook that
  // reads or steers actors must be listed here.
  return activeContent && (activeContent->actorTouched || activeContent->actorRemoved || activeContent->missileHeading);
}

BossProgress ActiveBossProgress(int time, const Player& player) {
  return activeContent && activeContent->progress ? activeContent->progress(time, player) : BossProgress{};
}
