#include <initializer_list>
#include <numbers>
#include <utility>

#include "content/area4.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The frame of a horizontal run of the cave: upright walls at both ends, a ceiling and a floor of
// long spiked bars, all at full damage.
void BuildCaveRunFrame() {
  Walls({-400, 2940}, {-200, 0, 200});
  for (int k = 0; k < 8; ++k) {
    const double x = -200.0 + kFrameSpacing * k;
    CreateBlock(x, -280, 0, -39);
    CreateBlock(x, 300, 0, -39);
  }
}

void Platforms(int kind, std::initializer_list<std::pair<double, double>> points) { Bars(kind, 0, points); }

}  // namespace

// Two long spikes hang over the start; a spiked wall has to be cleared through the window above it,
// a heavy seesaw stands in the gap behind it, and the goal sits on a ledge at the top of the far end.
void BuildArea4Stage1(int) {
  followX = true;
  followY = false;
  BuildCaveRunFrame();
  StartPlate();
  Platforms(1, {{180, 160}, {450, 160}, {700, 170}, {1000, 180}, {1230, 130}, {1530, 160}, {1790, -60}, {1840, 250},
                {2060, -40}, {2250, 190}, {2570, -50}});
  Bars(-37, 0, {{280, -10}, {700, -10}});
  CreateBlock(1105, 190, kUpright, -39);
  Bars(-39, 0, {{1140, -210}, {1895, 30}, {2675, 40}});
  Bars(-33, kUpright, {{920, -110}, {1370, -150}, {1695, 170}});
  CreateBlock(1370, 140, kUpright, -1);
  CreateBlock(2325, -50, 0, -11);
  Goal(2570, -160);
  SweetColumn(1105, -160, 45, 3);
  SweetRow(1315, 10, 60, 3);
  SweetGrid({1725, 1775, 1825}, {100, 140, 180});
}

// A climb between hanging spikes: a flick over the tip of a diagonal spike onto a ledge, across a
// heavy seesaw, a hop under a spiked roof over the post of a fixed bar, and steps up to the goal.
void BuildArea4Stage2(int) {
  followX = true;
  followY = false;
  BuildCaveRunFrame();
  StartPlate();
  Platforms(1, {{190, 170}, {435, 170}, {760, 30}, {1180, 40}, {1390, 0}, {1880, -10}, {2100, -45}, {2330, -105},
                {2570, -175}});
  CreateBlock(970, 60, 0, -1);
  Bars(-37, 0, {{255, -10}, {760, -115}, {1180, -115}, {1520, 90}, {1940, 90}, {2530, -50}});
  CreateBlock(580, 225, -kPi / 4, -37);
  CreateBlock(1450, -205, -kPi / 4, -31);
  CreateBlock(1740, -205, kPi / 4, -31);
  CreateBlock(843, 80, 0, -31);
  CreateBlock(960, 190, kUpright, -31);
  CreateBlock(560, 240, kUpright, -31);
  CreateBlock(1240, 200, 0, -31);
  CreateBlock(1595, -200, 0, -31);
  CreateBlock(2040, -200, 0, -31);
  CreateBlock(510, -60, -kPi / 4, -34);
  CreateBlock(1595, 15, kUpright, -34);
  CreateBlock(1595, -65, 0, -11);
  Goal(2765, -150);
  SweetGrid({480, 530}, {40, 90});
  for (const auto& [x, y] : {std::pair{903, -40}, {1510, -140}, {1830, -60}, {2490, -215}}) SweetRow(x, y, 45, 4);
}

// A closed loop: right along the top, down the right side, left along the bottom and up the left
// side on springy bars to the goal, which lies below the start behind the shelf.
void BuildArea4Stage3(int) {
  followX = true;
  followY = true;
  for (const double x : {-150.0, 270.0, 690.0, 1110.0}) CreateBlock(x, -140, 0, -39);
  for (const double x : {-150.0, 270.0, 690.0, 1110.0}) CreateBlock(x, 1100, 0, -39);
  for (const double x : {-350.0, 1320.0}) BarColumn(-39, x, 60, 3);
  BarRow(-39, -120, 265, 3);
  Bars(-39, kUpright, {{660, 490}, {220, 490}});
  CreateBlock(440, 690, 0, -39);
  StartPlate();
  Platforms(1, {{190, 170}, {470, 160}, {735, 150}, {980, 225}, {1130, 400}, {850, 590}, {1070, 790}, {870, 900},
                {650, 995}, {390, 995}});
  Platforms(3, {{120, 995}, {-140, 780}, {90, 560}});
  Bars(-31, kUpright, {{460, -70}, {850, -70}, {520, 815}});
  Bars(-33, 0, {{1170, 520}, {785, 690}});
  CreateActor(470, 250, 0, -101);
  Goal(40, 390);
  SweetRow(390, 100, 45, 4);
  SweetColumn(915, 365, 45, 4);
  for (const double y : {730.0, 775.0}) {
    for (const double x : {425.0, 470.0, 575.0, 620.0}) CreateActor(x, y, 0, kActorSweet);
  }
}
