/*
 * Maps an area and stage number to the functions that build and run that stage. FindStageContent
 * turns the two numbers, which count from 1, into an index into one constant table. The stages'
 * own update functions differ in their parameters, so Events and the small lambdas adapt them to
 * the single signature the table stores. Nothing here runs a stage: the caller gets the entry and
 * calls through it.
 */
#include "content/stage_table.h"

#include "content/area1.h"
#include "content/area1_boss.h"
#include "content/area2.h"
#include "content/area2_boss.h"
#include "content/area3.h"
#include "content/area3_boss.h"
#include "content/area4.h"
#include "content/area4_boss.h"
#include "content/area5.h"
#include "content/area5_boss.h"
#include "content/area6.h"
#include "content/area6_boss.h"
#include "content/area7.h"
#include "content/area7_boss.h"
#include "content/area8.h"
#include "content/area8_boss.h"
#include "content/boss_gauges.h"
#include "stage/player.h"
#include "stage/stage_events.h"

namespace {

// Both sizes serve as array dimensions and as the bounds in FindStageContent. Raising one without
// adding entries still compiles, and the lookup then returns an entry nobody filled in instead of
// nullptr.
constexpr int kAreas = 8;
constexpr int kStagesPerArea = 4;

// Event scripts take the stage clock and the player; the table's calls take the practice flag too.
template <void (*Script)(int, Player&)>
void Events(int time, bool, Player& player) {
  // Script is a template argument, so each instantiation is a plain function that needs no stored
  // pointer; the practice flag is dropped here.
  Script(time, player);
}

// Position decides meaning: the row is the area, the column the stage, with the boss fight fourth.
// Fields are filled in order too, so the nullptrs in the boss entries hold the places of unused
// hooks and keep the progress function last. Area 7 stage 3 has a lambda of its own because its
// script takes the practice flag, as 1 or 0, ahead of the time.
const StageContent kStages[kAreas][kStagesPerArea] = {
    {
        {BuildArea1Stage1, [](int time, bool, Player& player) { UpdateArea1Stage1(time, player); }},
        {BuildArea1Stage2, [](int time, bool, Player& player) { UpdateArea1Stage2(time, player); }},
        {BuildArea1Stage3, LateBombardmentOnly},
        {BuildArea1BossStage, [](int time, bool, Player&) { UpdateArea1Boss(time); }, nullptr, nullptr, nullptr,
         Area1BossProgress},
    },
    {
        {BuildArea2Stage1, Events<UpdateArea2Stage1>},
        {BuildArea2Stage2, Events<UpdateArea2Stage2>},
        {BuildArea2Stage3, Events<UpdateArea2Stage3>},
        {BuildArea2BossStage, Events<UpdateArea2Boss>, nullptr, nullptr, nullptr, Area2BossProgress},
    },
    {
        {BuildArea3Stage1, Events<UpdateArea3Stage1>},
        {BuildArea3Stage2, Events<UpdateArea3Stage2>},
        {BuildArea3Stage3, Events<UpdateArea3Stage3>},
        {BuildArea3BossStage, [](int, bool, Player& player) { UpdateArea3Boss(player); }, nullptr, nullptr, nullptr,
         Area3BossProgress},
    },
    {
        {BuildArea4Stage1, LateBombardmentOnly},
        {BuildArea4Stage2, LateBombardmentOnly},
        {BuildArea4Stage3, LateBombardmentOnly},
        {BuildArea4BossStage, Events<UpdateArea4Boss>, Area4BossShotTouched, nullptr, nullptr, Area4BossProgress},
    },
    {
        {BuildArea5Stage1, Events<UpdateArea5Stage1>},
        {BuildArea5Stage2, LateBombardmentOnly},
        {BuildArea5Stage3, Events<UpdateArea5Stage3>},
        {BuildArea5BossStage, Events<UpdateArea5Boss>, nullptr, nullptr, nullptr, Area5BossProgress},
    },
    {
        {BuildArea6Stage1, Events<UpdateArea6Stage1>},
        {BuildArea6Stage2, Events<UpdateArea6Stage2>},
        {BuildArea6Stage3, Events<UpdateArea6Stage3>},
        {BuildArea6BossStage, [](int, bool, Player& player) { UpdateArea6Boss(player); }, nullptr,
         Area6BossActorRemoved, Area6MissileHeading, Area6BossProgress},
    },
    {
        {BuildArea7Stage1, LateBombardmentOnly},
        {BuildArea7Stage2, LateBombardmentOnly},
        {BuildArea7Stage3, [](int time, bool practice, Player& player) { UpdateArea7Stage3(practice ? 1 : 0, time, player); }},
        {BuildArea7BossStage, Events<UpdateArea7Boss>, nullptr, nullptr, nullptr, Area7BossProgress},
    },
    {
        {BuildArea8Stage1, Events<UpdateArea8Stage1>},
        {BuildArea8Stage2, Events<UpdateArea8Stage2>},
        {BuildArea8Stage3, LateBombardmentOnly},
        {BuildFinalBossStage, Events<UpdateFinalBoss>, nullptr, nullptr, nullptr, FinalBossProgress},
    },
};

}  // namespace

const StageContent* FindStageContent(int area, int stage) {
  // The range check must come before the indexing: area 0 would otherwise read row -1. Area 8,
  // stage 4 gives kStages[7][3], the final boss. The pointer refers to the table itself, so it
  // stays valid and the caller must not free it.
  if (area < 1 || area > kAreas || stage < 1 || stage > kStagesPerArea) return nullptr;
  return &kStages[area - 1][stage - 1];
}
