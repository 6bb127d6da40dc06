#include "content/stage_table.h"

#include "content/area1.h"
#include "content/area1_boss.h"
#include "stage/player.h"
#include "stage/stage_events.h"

namespace {

constexpr int kAreas = 8;
constexpr int kStagesPerArea = 4;

// A stage that has only the late bombardment for a script.
constexpr StageContent kBombardmentOnly{nullptr, LateBombardmentOnly};

const StageContent kStages[kAreas][kStagesPerArea] = {
    {
        {BuildArea1Stage1, [](int time, bool, Player& player) { UpdateArea1Stage1(time, player); }},
        {BuildArea1Stage2, [](int time, bool, Player& player) { UpdateArea1Stage2(time, player); }},
        {BuildArea1Stage3, LateBombardmentOnly},
        {BuildArea1BossStage, [](int time, bool, Player&) { UpdateArea1Boss(time); }},
    },
    {{}, {}, {}, {}},
    {{}, {}, {}, {}},
    {kBombardmentOnly, kBombardmentOnly, kBombardmentOnly, {}},
    {{}, kBombardmentOnly, {}, {}},
    {{}, {}, {}, {}},
    {kBombardmentOnly, kBombardmentOnly, {}, {}},
    {{}, {}, kBombardmentOnly, {}},
};

}  // namespace

const StageContent* FindStageContent(int area, int stage) {
  if (area < 1 || area > kAreas || stage < 1 || stage > kStagesPerArea) return nullptr;
  return &kStages[area - 1][stage - 1];
}
