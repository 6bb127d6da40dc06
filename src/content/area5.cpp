#include <cmath>
#include <initializer_list>
#include <numbers>
#include <tuple>
#include <utility>

#include "content/area5.h"
#include "platform/maths.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kPlatform = 1;
constexpr int kVerticalSlider = 11;
constexpr int kCrate = -101;
constexpr int kBullet = 11;     // speed 2.5
constexpr int kAimedShot = 21;  // speed 3
// Every sweet group of this area is three long.
constexpr int kGroup = 3;

// The frame of a horizontal run from x = -400 to 2520: upright walls of three short bars at both
// ends, a ceiling and a floor of seven long bars.
void RunFrame() {
  Walls({-400, 2520}, {-200, 0, 200});
  BarRow(-39, -200, -280, 7);
  BarRow(-39, -200, 300, 7);
}

void Platforms(std::initializer_list<std::pair<double, double>> points) { Bars(kPlatform, 0, points); }

}  // namespace

// A run under a gun nest: pegs to bounce past, and a shot aimed at the ball every seven seconds.
void BuildArea5Stage1(int) {
  followX = true;
  followY = false;
  RunFrame();
  StartPlate();
  // A lower way over platforms laid end to end, and an upper one under the ceiling.
  Platforms({{200, 180}, {420, 195}, {640, 190}, {860, 190}, {1080, 180}, {1300, 140}, {1790, 120}, {1990, 60},
             {2250, 245}, {300, -115}, {640, -60}, {930, -100}, {1290, -40}, {1850, -110}, {2250, -25}});
  // Pegs in the air between the platforms.
  Bars(-44, 0, {{255, 25}, {600, -10}, {2050, 180}, {380, 60}, {800, 40}, {780, -210}, {1100, -170}, {1190, -80},
                {1700, -200}, {1900, 240}, {2110, -110}, {1010, 60}, {1460, 250}, {1200, 40}});
  // The gun port in its nest under the ceiling, and two spiked bars that make a channel below it.
  Bars(-41, 0, {{1460, -240}, {100, -200}, {450, -190}, {1050, -200}, {2380, -200}, {2400, 140}, {1700, 250}});
  Bars(-34, kUpright, {{1350, -235}, {1580, -235}});
  CreateBlock(1465, -170, 0, -31);
  Bars(-31, -0.05, {{1600, -25}, {1560, 170}});
  Goal(2250, 110);
  Actors(kCrate, {{860, 260}, {1340, 260}, {2000, 260}});
  for (const auto& [x, y] : {std::pair{505, 150}, {870, -175}, {960, -25}, {1240, -115}, {1550, -100}, {1510, 100},
                             {2200, -140}}) {
    SweetRow(x, y, 50, kGroup);
  }
}

// An enclosed descent: the ball works its way down from the top left to the goal at the bottom,
// past heavy spikes.
void BuildArea5Stage2(int) {
  followX = true;
  followY = true;
  // Ceiling, floor and walls; the short bar of each side closes its corner.
  BarRow(-39, -200, -260, 3);
  CreateBlock(960, -260, 0, -33);
  BarRow(-39, 860, 1200, 3, -kFrameSpacing);
  CreateBlock(-300, 1200, 0, -33);
  BarColumn(-39, -400, 1000, 3, -kFrameSpacing);
  CreateBlock(-400, -160, kUpright, -33);
  BarColumn(-39, 1060, -60, 3);
  CreateBlock(1060, 1100, kUpright, -33);
  StartPlate();
  // Down the middle: right along the top, back left, down past the sweets' column, left again,
  // and along the bottom to the goal.
  for (const auto& [x, y, angle] : {std::tuple{190, 210, 0.1}, {520, 280, 0.1}, {790, 330, 0.1}, {950, 470, -0.15},
                                    {720, 480, -0.1}, {560, 690, 0.1}, {690, 880, -0.1}, {450, 890, -0.1},
                                    {250, 1130, 0.05}, {470, 1130, 0.05}, {690, 1150, 0.0}, {945, 1130, 0.0},
                                    {40, 1150, 0.0}}) {
    CreateBlock(x, y, angle, kPlatform);
  }
  // The left side: a floor over the spikes at the bottom and steps back up.
  Platforms({{-300, 1140}, {-140, 1140}, {-250, 960}, {-300, 760}, {-100, 640}, {-200, 330}});
  CreateBlock(170, 600, 0.1, kPlatform);
  CreateBlock(-160, 475, 0, -59);
  CreateBlock(700, 965, 0, -59);
  CreateBlock(75, 960, -kPi / 3, -57);
  CreateBlock(500, 490, -kPi / 4, -53);
  CreateBlock(760, 690, kPi / 4, -53);
  Bars(-64, 0, {{250, 70}, {990, 730}, {560, 110}, {830, 160}, {380, 600}, {-300, 180}, {900, 900}, {1000, 1010},
                {-60, 800}});
  Bars(-61, 0, {{-10, 230}, {860, 580}, {160, 760}});
  CreateBlock(275, 765, 0, -33);
  Goal(700, 1060);
  SweetRow(495, 250, 45, kGroup);
  SweetColumn(580, 530, 45, kGroup);
  SweetColumn(-280, 780, 45, kGroup);
  SweetColumn(-90, 900, 45, kGroup);
  SweetRow(190, 1080, 45, kGroup);
  SweetRow(900, 1080, 45, kGroup);
}

// Spiked walls hang from the ceiling and stand on the floor in turn; bullets fly along them every
// three seconds, and a vertical slider takes the ball down under the last spiked roof to the goal.
void BuildArea5Stage3(int) {
  followX = true;
  followY = false;
  RunFrame();
  StartPlate();
  // Under the first wall, up and over the second, under the third, over the fourth onto a ledge
  // above the spiked roof; the slider at the far end takes the ball down under the roof.
  Platforms({{200, 185}, {400, 200}, {620, 205}, {1290, 60}, {1570, -40}, {1970, -30}, {1710, 240}, {1950, 230}});
  // A ramp over the pit before the first standing wall, rising towards its top: the ball dropping off
  // the third platform lands on it, well above the spiked floor, and climbs over the wall from there
  // rather than from the floor under a ledge high above.
  CreateBlock(900, 120, -0.5, 1);
  CreateBlock(2225, 80, -0.1, kVerticalSlider);
  // The pegs over the first wall and over the gap before the far ledge hang from the ceiling: lower
  // down they closed the way over that wall and the hop between the ledges to a narrow slot.
  Bars(-64, 0, {{700, -150}, {1010, -230}, {1800, -230}, {2420, 240}});
  Bars(-67, 0, {{1180, 240}, {2400, -100}, {1560, 250}});
  Bars(-44, 0, {{380, -60}, {620, 240}, {2060, -180}});
  CreateBlock(870, 240, 0, -47);
  Bars(-51, kUpright, {{550, -80}, {1250, -165}});
  CreateBlock(1985, 45, 0, -51);
  CreateBlock(1440, 165, kUpright, -57);
  CreateBlock(1665, 45, 0, -57);
  CreateBlock(1080, 165, kUpright, -37);
  Goal(1740, 150);
  for (const auto& [x, y] : {std::pair{605, -240}, {865, -200}, {1180, -210}, {1320, -210}, {2222, 0}, {2070, 80}}) {
    SweetColumn(x, y, 45, kGroup);
  }
}

void UpdateArea5Stage1(int time, Player& player) {
  // The nest aims at the ball every seven seconds.
  if (time % 4200 == 0) CreateActor(1460, -240, Atan2(player.y + 240, player.x - 1460), kAimedShot);
  LateBombardment(time, player);
}

void UpdateArea5Stage3(int time, Player& player) {
  // Bullets cross the frame along the four spiked walls every three seconds.
  if (time % 1800 == 0) {
    CreateActor(1250, -300, kPi / 2, kBullet);
    CreateActor(1080, 350, -kPi / 2, kBullet);
    CreateActor(1440, 350, -kPi / 2, kBullet);
    CreateActor(550, -300, kPi / 2, kBullet);
  }
  LateBombardment(time, player);
}
