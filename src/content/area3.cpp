#include <algorithm>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "content/area3.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "shell/input_state.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"

namespace {

constexpr double kQuarterTurn = std::numbers::pi / 4;
constexpr int kActorFish = 51;
constexpr int kFishEvery = 2400;   // substeps: every four seconds
constexpr double kFishAhead = 500;  // off screen to the player's right
constexpr double kFishSpeed = -2;   // leftwards, pixels per frame

// The frame of a horizontal run over water: walls at both ends, and a ceiling and a floor of long
// spiked bars that hurt 3 more than usual.
void LakeFrame(double rightWall, int bars) {
  Walls({-400, rightWall}, {-200, 0, 200});
  for (int k = 0; k < bars; ++k) {
    const double x = -200.0 + kFrameSpacing * k;
    CreateBlock(x, -280, 0, -39)->damage += 3;
    CreateBlock(x, 300, 0, -39)->damage += 3;
  }
}

// Square water zones of half side 320, 640 apart so that they touch; the water line of a row lies
// 320 above its centres.
void WaterRow(double firstX, double y, int count) {
  for (int k = 0; k < count; ++k) CreateActor(firstX + 640.0 * k, y, 0, kActorWater);
}

void Platforms(std::initializer_list<std::pair<double, double>> points) { Bars(1, 0, points); }

// A fish enters 500 pixels to the player's right, at the player's height but never above `top`,
// and swims leftwards.
void FishEveryFourSeconds(int time, const Player& player, double top) {
  if (time % kFishEvery != 0) return;
  CreateActor(player.x + kFishAhead, std::max(player.y, top), 0, kActorFish)->vx = kFishSpeed;
}

}  // namespace

void SwimKick(Player& player, double line) {
  if (keyState && player.y > line && keyState->down == 10) player.vy -= 0.03;
}

void BuildArea3Stage1(int) {
  followX = true;
  followY = false;
  LakeFrame(2940, 8);
  WaterRow(-500, 352, 7);
  StartPlate(0.15);
  // Below y = 32 the lake is water, where a ball sinks and barely climbs: the steps of the way keep
  // it near the surface. (2040, -150) carries it over the spiked post at 2215; (2450, 40), at the
  // surface, leads it on to the goal's platform instead of into the water before it.
  Platforms({{225, 180}, {515, 140}, {830, 190}, {1050, 220}, {1760, -70}, {1990, 200}, {2040, -150},
             {2450, 40}, {2530, 160}, {2685, 30}});
  // A ramp up from the low platform at 1050 to the slider's left end: it shuts the pocket under the
  // slider, where a ball would sink beside the spiked upright onto the floor.
  CreateBlock(1320, 70, -0.6, 1);
  CreateBlock(1485, 0, 0.1, 11);
  Bars(-33, kUpright, {{715, 150}, {1050, -40}, {2215, -30}});
  CreateBlock(1640, 65, kUpright, -39);
  Goal(2685, -50);
  for (const auto& [x, y] : {std::pair{670, 0}, {1005, 130}, {1820, 150}, {2170, -175}, {2170, 150}}) {
    SweetRow(x, y, 45, 3);
  }
  SweetColumn(1485, -45, 45, 3);
}

void BuildArea3Stage2(int) {
  followX = true;
  followY = false;
  LakeFrame(2520, 7);
  WaterRow(-500, 148, 7);
  StartPlate(0.15);
  Platforms({{180, 180}, {400, 120}, {640, 215}, {880, 180}, {1120, 190}, {1400, 80}, {1600, -200}, {1990, 110},
             {2270, 160}});
  Bars(-24, 0, {{355, -200}, {515, -70}, {970, -75}});
  Bars(-31, kUpright, {{735, 0}, {1250, -185}});
  Bars(-33, kUpright, {{1645, 50}, {2115, -165}, {2115, 170}});
  Bars(-33, 0, {{1765, 150}, {1365, 210}});
  Goal(2275, 40);
  SweetRow(380, 20, 45, 5);
  SweetRow(900, -10, 45, 4);
  SweetRow(1640, -130, 45, 4);
  SweetRow(1930, 10, 45, 4);
}

void BuildArea3Stage3(int) {
  followX = true;
  followY = true;
  Goal(1585, 360);
  for (const double y : {300.0, 940.0, 1560.0}) WaterRow(-500, y, 5);
  StartPlate(0.1);
  CreateBlock(-40, -200, 0, -39);
  CreateBlock(-240, 20, kUpright, -39);
  CreateBlock(1740, 430, -kUpright, -39);
  Bars(-39, kQuarterTurn, {{320, -50}, {-85, 375}, {620, 250}, {210, 670}});
  CreateBlock(925, 250, -kQuarterTurn, -39);
  Bars(-39, 0, {{575, 815}, {995, 815}, {1555, 650}, {1280, 100}});
  Bars(-33, 0, {{60, 420}, {640, 410}, {1600, 100}});
  CreateBlock(1280, 730, -kQuarterTurn, -33);
  CreateBlock(1720, 200, kUpright, -33);
  Platforms({{200, 200}, {435, 310}, {287, 487}, {560, 690}, {860, 680}, {1325, 460}, {1585, 450}});
  CreateBlock(1105, 565, 0.2, 11);
  for (const auto& [x, y] : {std::pair{270, 285}, {560, 490}, {860, 490}}) SweetColumn(x, y, 45, 3);
  SweetRow(1240, 340, 45, 3);
  SweetRow(1240, 385, 45, 3);
}

void UpdateArea3Stage1(int time, Player& player) {
  SwimKick(player, 32);
  LateBombardment(time, player);
}

void UpdateArea3Stage2(int time, Player& player) {
  SwimKick(player, -236);
  FishEveryFourSeconds(time, player, -240);
  LateBombardment(time, player);
}

void UpdateArea3Stage3(int time, Player& player) {
  SwimKick(player, -20);
  FishEveryFourSeconds(time, player, 0);
  LateBombardment(time, player);
}
