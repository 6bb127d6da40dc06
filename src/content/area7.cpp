#include <initializer_list>
#include <numbers>
#include <utility>

#include "content/area7.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"

namespace {

// Wind squares are 64 across: laid 64 apart they make one unbroken column or row.
constexpr double kWindSpacing = 64;

// `count` wind zones from the first, `dx` and `dy` apart.
void Wind(double x, double y, double dx, double dy, int count) {
  for (int k = 0; k < count; ++k) CreateActor(x + dx * k, y + dy * k, 0, kActorWind);
}

void Platforms(std::initializer_list<std::pair<double, double>> points) { Bars(1, 0, points); }

// The frame of a horizontal run: walls at both ends, eight long bars above and below.
void BuildRunFrame(int ceilingKind, double ceilingY, int ceilingDamage, int floorKind, double floorY,
                   int floorDamage) {
  Walls({-400, 2940}, {-200, 0, 200});
  SetDamage(BarRow(ceilingKind, -200, ceilingY, 8), ceilingDamage);
  SetDamage(BarRow(floorKind, -200, floorY, 8), floorDamage);
}

}  // namespace

// A run that teaches the wind: the ball is lifted over a tall bar, through a doubled column of
// sweets, and finally up beside a post that only the wind lets it clear.
void BuildArea7Stage1(int) {
  followX = true;
  followY = false;
  BuildRunFrame(-39, -280, 14, -39, 300, 15);
  StartPlate();
  Platforms({{200, 180},
             {450, 190},
             {730, 200},
             {1140, 170},
             {1450, 220},
             {1770, 215},
             {2000, 210},
             {2150, -270},
             {2420, 170},
             {2670, 175}});
  CreateBlock(625, -60, kUpright, -31);
  CreateBlock(990, 85, kUpright, -17);
  CreateBlock(1780, -90, kUpright, -57);
  CreateBlock(2130, 80, kUpright, -37);
  Wind(1320, 90, kWindSpacing, 0, 3);
  for (const double x : {2000.0, 2064.0}) Wind(x, 80, 0, -kWindSpacing, 3);
  Goal(2680, 55);
  SweetColumn(940, 0, -50, 3);
  SweetColumn(2040, 140, -50, 3);
  SweetColumn(1400, -40, -50, 3);
  SweetColumn(1400, -40, -50, 3);
  SweetRow(1710, 180, 64, 3);
}

// A shaft climbed from the bottom to the top: the platforms zigzag upwards between spiked shelves
// that jut from the walls, and two wind columns carry the ball where the gaps are tallest.
void BuildArea7Stage2(int) {
  followX = false;
  followY = true;
  for (const double x : {-400.0, 400.0}) BarColumn(-39, x, -2070, 6);
  BarRow(-39, -210, -2270, 2);
  BarRow(-39, -210, 230, 2);
  StartPlate(0.1, 70);
  Platforms({{190, 140},
             {20, -75},
             {-225, -190},
             {25, -280},
             {250, -400},
             // Right of centre, so that a short hop from the ledge below misses the spiked shelf
             // on the left and a fall from it lands back on that ledge.
             {110, -515},
             // Kept off the right-hand wall, whose bars hurt.
             {215, -625},
             // Well left, under the wind: the ball rises from it into the column without passing
             // beneath the spiked shelf on the right.
             {-60, -770},
             {-230, -980},
             // Near the wind's top, so that the ball leaving the column can land on it and jump
             // from it beside the last platform's right end.
             {100, -1250},
             {-80, -1480}});
  CreateBlock(-290, -65, 0, -51);
  for (const auto& [x, y] : {std::pair{265.0, -220.0}, {-185.0, -400.0}, {-185.0, -665.0}, {280.0, -880.0}}) {
    CreateBlock(x, y, 0, -57);
  }
  Wind(190, 30, 0, -kWindSpacing, 4);
  Wind(-90, -850, 0, -kWindSpacing, 7);
  Goal(-50, -1620);
  for (const auto& [x, y] : {std::pair{20.0, -120.0}, {-225.0, -245.0}, {25.0, -310.0}, {250.0, -440.0}, {20.0, -550.0},
                             {255.0, -660.0}, {15.0, -795.0}, {-230.0, -1010.0}, {170.0, -1285.0}}) {
    SweetColumn(x, y, -50, 2);
  }
}

// A corridor between spiked ceiling and floor in which the ball floats: the platforms near the
// ceiling turn it down under the hanging spikes, those near the floor send it back up.
void BuildArea7Stage3(int) {
  followX = true;
  followY = false;
  BuildRunFrame(-59, -240, 40, -59, 270, 40);
  StartPlate(-0.1, -90);
  StartPlate(0.1, 90);
  Platforms({{190, -175},
             {140, 175},
             {635, -140},
             {790, 170},
             {1050, -150},
             {1110, 180},
             {1500, -160},
             {1480, 180},
             {1890, -150},
             {1930, 185},
             {2290, -150},
             {2250, 180},
             {2660, -120},
             {2700, 190},
             {1300, -185}});  // the last: a lid over the spiked divider, keeping the ceiling out of reach
  CreateBlock(1300, -75, 0, -51);
  CreateBlock(2570, 50, 0, -51);
  Bars(-57, kUpright, {{820, -220}, {1710, 135}, {2100, -165}});
  Bars(-67, 0, {{410, -75}, {600, 110}});
  Goal(2800, 110);
  for (const auto& [x, y] : {std::pair{180.0, -70.0}, {300.0, 40.0}, {500, -20}, {700, 60}, {820, 90}, {960, 40},
                             {1150, -60}, {1300, -130}, {1450, -80}, {1600, -120}, {1710, -150}, {1850, -80},
                             {2000, 60}, {2100, 110}, {2300, 20}, {2555, -25}}) {
    CreateActor(x, y, 0, kActorSweet);
  }
}

// The lift pulls the ball upwards against its weight: hard enough in the story that the ball rises,
// gently in practice, where it almost floats.
void UpdateArea7Stage3(int mode, int time, Player& player) {
  player.vy -= (mode == 1 || mode == 4) ? 0.006 : 0.012;
  LateBombardment(time, player);
}
