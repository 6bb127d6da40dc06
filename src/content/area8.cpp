#include "content/area8.h"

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

constexpr int kPlatform = 1;       // half-length 100
constexpr int kShortPlatform = 4;  // half-length 50
constexpr int kSpring = 6;         // half-length 50, bounce 1.7
constexpr int kFastBomb = 32;

struct Placed {
  double x, y, angle;
};

void Place(int kind, std::initializer_list<Placed> blocksToPlace) {
  for (const Placed& b : blocksToPlace) CreateBlock(b.x, b.y, b.angle, kind);
}

// Two columns 72 apart of three sweets 64 apart, from the top-left sweet.
void SweetPair(double x, double y) {
  SweetColumn(x, y, 64, 3);
  SweetColumn(x + 72, y, 64, 3);
}

// The frame of a horizontal run: walls at both ends, a ceiling and a floor of long spiked bars.
void RunFrame(double ceilingY, int ceilingDamage, int floorDamage) {
  Walls({-400, 2940}, {-200, 0, 200});
  SetDamage(BarRow(-39, -200, ceilingY, 8), ceilingDamage);
  SetDamage(BarRow(-39, -200, 300, 8), floorDamage);
}

}  // namespace

// An enclosed ascent, right along the bottom, up the right side, left across a bridge, up the left
// side and right along the top: springs launch the ball, plain platforms catch it.
void BuildArea8Stage1(int) {
  followX = true;
  followY = true;
  BarRow(-39, -200, -1160, 3);
  CreateBlock(960, -1160, 0, -33);
  BarRow(-39, 860, 300, 3, -kFrameSpacing);
  CreateBlock(-300, 300, 0, -33);
  BarColumn(-39, -400, 100, 3, -kFrameSpacing);
  CreateBlock(-400, -1060, kUpright, -33);
  BarColumn(-39, 1060, -960, 3);
  CreateBlock(1060, 200, kUpright, -33);
  StartPlate();
  Place(kSpring, {{435, 40, 0.2},      // two steps up from the bottom
                  {570, -45, 0.25},
                  {995, 60, -0.15},    // against the right wall: back up to the left
                  {145, -350, -0.3},   // at the end of the bridge: over to the left wall
                  {-260, -40, 0.15},   // the well at the bottom left, under the sweets
                  {-310, -520, 0.3},   // from the first left ledge to the second
                  {300, -810, 0.1},    // the row over the spiked shelf
                  {440, -815, 0.1},
                  {650, -810, 0.1}});
  Place(kPlatform, {{210, 150, 0},     // catches the ball off the start plate
                    {600, 210, 0},     // the bottom, over the spiked floor
                    // Upright under the spiked shelf's left end: it shuts the space between the shelf
                    // and the bridge, where a ball falling from the top left was lost under the goal.
                    {250, -585, kUpright},
                    {60, -180, 0},     // a step up from the first platform towards the left-hand ledges
                    {760, -430, -0.08},  // the bridge, sloping down to the left
                    {-120, -400, 0},   // the next step, left of the spring at the bridge's end
                    {320, -460, -0.08},
                    {-150, -620, 0},   // the left side
                    {-40, -780, 0},
                    {120, -880, 0},    // under the top sweets, at the start of the spring row
                    {870, -830, 0}});  // under the goal
  Bars(-59, 0, {{460, -700}, {880, -700}});
  Goal(870, -940);
  SweetPair(-180, -300);
  SweetPair(-20, -1035);
  SweetPair(850, 15);
}

// Bombs tossed up from beside the player, alternately on the left and the right every four seconds.
void UpdateArea8Stage1(int time, Player& player) {
  if (time % 4800 == 0) CreateActor(player.x + 100, player.y - 320, -kPi / 2, kActorFallingBomb);
  if (time % 4800 == 2400) CreateActor(player.x - 100, player.y - 320, -kPi / 2, kActorFallingBomb);
  LateBombardment(time, player);
}

// A run over upright platforms that the player turns flat to land on.
void BuildArea8Stage2(int) {
  followX = true;
  followY = false;
  RunFrame(-270, 15, 15);
  StartPlate();
  Bars(kPlatform, kUpright,
       {{195, 150}, {440, 120}, {720, 105}, {1045, 105}, {1290, 50}, {1585, -25}, {2040, 150}});
  CreateBlock(2680, 115, 0, kPlatform);
  Bars(-1, kUpright, {{890, -10}, {1440, -30}});
  Bars(-33, kUpright, {{585, 180}, {890, 220}, {1800, 200}});
  Bars(-33, 0, {{585, -110}, {1800, 55}});
  Bars(-33, -kPi / 4, {{2275, 155}, {2540, 200}});
  Goal(2680, -80);
  SweetGrid({2255, 2319, 2383, 2447, 2511, 2575}, {-150, -100, -50});
}

// Three fast bombs rise through the floor behind the player every ten seconds and fall in a fan.
void UpdateArea8Stage2(int time, Player& player) {
  if (time % 6000 == 0) {
    for (const double angle : {-1.1471975511965977, -1.3471975511965977, -1.5471975511965976}) {
      CreateActor(player.x - 320, 320, angle, kFastBomb);
    }
  }
  LateBombardment(time, player);
}

// A run through a cage of short platforms, a spring triangle over a spiked V and turned ramps.
void BuildArea8Stage3(int) {
  followX = true;
  followY = false;
  RunFrame(-280, 10, 16);
  StartPlate();
  Place(kPlatform, {{185, 160, 0},
                    {505, -45, 0},
                    {505, 80, kUpright},
                    {1535, 30, kUpright},
                    {1735, 30, kUpright},
                    {1975, -35, kUpright},
                    {2160, 120, kPi / 4},
                    {2400, 155, -kPi / 4}});
  Bars(kShortPlatform, kUpright, {{760, -60}, {760, 90}, {920, -60}, {920, 90}});
  CreateBlock(840, 15, 0, kShortPlatform);
  CreateBlock(1975, 150, kUpright, kShortPlatform);
  Bars(kShortPlatform, -kPi / 2, {{2730, 170}, {2840, 170}});
  Place(kSpring, {{1195, 25, -kPi / 3}, {1275, 25, kPi / 3}, {1235, 155, 0}});
  Place(-51, {{1110, 180, -kPi / 3}, {1360, 180, kPi / 3}});
  Place(-31, {{1635, 30, kPi / 3}, {2100, -45, -kPi / 4}});
  Place(-14, {{2340, 100, kPi / 4}, {2785, 250, 0}});
  Goal(2615, 105);
  SweetRow(1195, 125, 40, 3);
  Actors(kActorSweet, {{760, -150}, {920, -150}, {1235, -50}, {1535, -115}, {1735, -115}, {2500, 60}});
}
