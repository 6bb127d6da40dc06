#include "content/area6.h"
#include "platform/maths.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kBullet = 11;

// The frame of a horizontal run through the grove: walls at both ends, a ceiling and a floor of
// long spiked bars; the floor hurts more than the rest.
void BuildGroveRunFrame() {
  Walls({-400, 2940}, {-200, 0, 200});
  BarRow(-39, -200, -280, 8);
  SetDamage(BarRow(-39, -200, 300, 8), kArea6FloorDamage);
}

void Platforms(std::initializer_list<std::pair<double, double>> points) { Bars(1, 0, points); }

}  // namespace

void BuildArea6Stage1(int /*characterType*/) {
  followX = true;
  followY = false;
  BuildGroveRunFrame();
  StartPlate();
  // The platforms lie almost end to end, so that the ball falls only where the stage means it to:
  // over the low spike before the first lift.
  Platforms({{180, 150}, {425, 160}, {670, 170}, {915, 160}, {1660, 170}, {1910, 165}, {2160, 140}, {2410, 110},
             {2660, 114}});
  // Two lifts: the first catches the ball beyond the low spike, the second carries it under the
  // spiked post and up to the next platform.
  CreateBlock(1260, 50, 0.1, 11);
  CreateBlock(1400, 200, 0.03, 11);
  Bars(-31, 0, {{370, -80}, {980, -130}});
  CreateBlock(1400, -45, kUpright, -31);
  Bars(-34, 0, {{640, -60}, {640, 90}});
  CreateBlock(2160, 265, kUpright, -34);
  CreateBlock(1140, 210, 0, -54);
  CreateBlock(2160, -85, 0, -51);
  // A heavy seesaw stands before the goal: the ball rolling along the last platforms pushes it over.
  CreateBlock(2530, -40, kUpright, -1);
  Goal(2660, -50);
  for (const auto& [x, y] : {std::pair{360, 60}, {930, 0}, {2080, 10}, {2080, 60}}) SweetRow(x, y, 45, 4);
}

void BuildArea6Stage2(int /*characterType*/) {
  followX = true;
  followY = true;
  Bars(-39, 0, {{0, -160}, {420, -160}, {840, -160}});
  CreateBlock(1160, -160, 0, -33);
  Bars(-39, 0, {{1060, 1300}, {640, 1300}, {220, 1300}});
  CreateBlock(-100, 1300, 0, -33);
  Bars(-39, kUpright, {{-200, 1100}, {-200, 680}, {-200, 260}});
  CreateBlock(-200, -60, kUpright, -33);
  Bars(-39, kUpright, {{1260, 40}, {1260, 460}, {1260, 880}});
  CreateBlock(1260, 1200, kUpright, -33);
  // The shelf under the first floor.
  Bars(-39, 0, {{30, 250}, {450, 250}});
  StartPlate();
  // The way down: over the spiked post at the top, down the middle past the gun ports and into the
  // funnel through its right-hand mouth. The floor platforms catch a ball that goes round the
  // funnel's right edge instead; from them the goal is reached from below.
  Platforms({{190, 170}, {435, 160}, {830, 300}});
  // Leans towards the funnel's right-hand mouth, so that a ball dropping out of the middle rolls off
  // its low end into the funnel rather than lying under the gun ports or on the spiked bars over
  // the goal.
  CreateBlock(780, 770, 0.15, 1);
  Platforms({{1120, 1180}, {880, 1180}, {640, 1170}});
  CreateBlock(1030, 150, -0.1, 11);
  CreateBlock(645, 125, kUpright, -51);
  CreateBlock(435, 475, kUpright, -59);
  CreateBlock(1030, 450, 0, -59);
  CreateBlock(825, 575, kUpright, -53);
  CreateBlock(360, 920, kPi / 4, -57);
  CreateBlock(930, 920, -kPi / 4, -57);
  // Gun ports: harmless pegs that show where the bullets come from.
  Bars(-24, 0, {{645, 25}, {655, 150}, {550, 530}, {435, 700}, {825, 700}, {510, 900}, {780, 900}});
  Bars(-31, 0, {{530, 870}, {760, 870}});
  Goal(645, 1045);
  for (const auto& [x, y] : {std::pair{645, -135}, {690, -135}, {1045, 100}, {750, 500}, {635, 615}, {635, 750}}) {
    SweetColumn(x, y, 45, 3);
  }
}

void BuildArea6Stage3(int /*characterType*/) {
  followX = true;
  followY = false;
  BuildGroveRunFrame();
  StartPlate();
  // End to end, with no pit between them: the race is lost by bouncing badly, not by a hole. The
  // standing bar between the sixth and the seventh has to be jumped.
  Platforms({{180, 170}, {429, 165}, {678, 170}, {927, 165}, {1176, 165}, {1425, 160}, {1685, 160}, {1932, 160},
             {2180, 155}, {2428, 150}, {2675, 140}});
  // The bar at (475, -100) is laid twice.
  Bars(-31, kUpright, {{475, -100}, {475, -100}, {910, -110}, {1345, -140}, {2040, -90}, {1555, 120}});
  Actors(-101, {{767, 230}, {2200, 230}});
  Actors(kActorBreakableCrate, {{2300, -20}, {2300, 70}});
  Goal(2672, 30);
  SweetRow(300, 50, 150, 18);
}

void UpdateArea6Stage1(int time, Player& player) {
  // A bullet drops through the ceiling every four seconds; once the ball is past the middle, another
  // every three seconds, and an aimed pair every five.
  if (time % 2400 == 0) CreateActor(1800, -330, kPi / 2, kBullet);
  if (player.x > 1700) {
    if (time % 1800 == 0) CreateActor(1800, -330, kPi / 2, kBullet);
    if (time % 3000 == 0) {
      // From above the ceiling and below the floor, aimed at the ball.
      CreateActor(2160, -310, Atan2(player.y + 310, player.x - 2160), kBullet);
      CreateActor(2160, 310, Atan2(player.y - 310, player.x - 2160), kBullet);
    }
  }
  LateBombardment(time, player);
}

void UpdateArea6Stage2(int time, Player& player) {
  // Every five seconds, three volleys half a second apart from the ports.
  const int volley = time % 3000;
  if (volley == 0 || volley == 300 || volley == 600) {
    CreateActor(645, 25, -kPi / 2, kBullet);
    CreateActor(655, 150, 0, kBullet);
    CreateActor(550, 530, 0, kBullet);
    CreateActor(435, 700, 0, kBullet);
    CreateActor(825, 700, -kPi, kBullet);
  }
  LateBombardment(time, player);
}

void UpdateArea6Stage3(int time, Player& player) {
  if (time == 1) {
    // The wall of large bullets, the full height of the stage, sweeping in from the left once.
    for (int i = 0; i < kArea6WallBullets; ++i) CreateActor(-450, -270 + 32 * i, 0, kActorLargeBullet);
    return;
  }
  LateBombardment(time, player);
}
