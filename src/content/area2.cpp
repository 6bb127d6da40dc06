#include <numbers>

#include "content/area2.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/player.h"
#include "stage/stage_events.h"

namespace {

constexpr double kPi = std::numbers::pi;

constexpr int kDampingBar = 2;     // bounce 0.5
constexpr int kBar = 1;            // bounce 0.95
constexpr int kVerticalSlider = 12;
constexpr int kLedge = -12;        // fixed, harmless, bounce 0.5
// Fixed, half-length 100, damage 10. Those by a wall rise towards it, so that a ball bouncing off
// one is thrown back into the shaft rather than into the spiked wall.
constexpr int kSpikedLedge = -33;
constexpr int kFrameBar = -39;     // fixed, half-length 200, damage 10
constexpr int kCrate = -101;

// The shaft every stage of the cliff descends: a spiked ceiling over the start and spiked walls on
// both sides from the top down to the bottom.
void BuildShaft(int wallBars) {
  followX = false;
  followY = true;
  CreateBlock(-210, -260, 0, kFrameBar);
  CreateBlock(210, -260, 0, kFrameBar);
  BarColumn(kFrameBar, -400, -60, wallBars);
  BarColumn(kFrameBar, 400, -60, wallBars);
}

// The spiked floor at the bottom of the first two shafts.
void SpikedBottom() {
  CreateBlock(-210, 2660, 0, kFrameBar);
  CreateBlock(210, 2660, 0, kFrameBar);
}

}  // namespace

// Stage 1: damping platforms zigzag down past spiked ledges; a floor of breakable crates halfway
// down, a bullet crossing the shaft every two seconds below it, and the goal between two bars.
void BuildArea2Stage1(int) {
  BuildShaft(7);
  SpikedBottom();
  StartPlate(0.1);
  Bars(kDampingBar, 0,
       {{200, 200}, {-30, 300}, {-250, 400}, {0, 550}, {-170, 1330}, {240, 1720}, {-250, 2000}, {-250, 2230},
        {120, 2300}});
  Bars(kBar, 0, {{0, 900}, {0, 2500}, {230, 2500}});
  CreateBlock(260, 700, -0.1, kLedge);
  CreateBlock(150, 1600, 0.3, kLedge);
  CreateBlock(380, 1700, kUpright, kLedge);
  CreateBlock(-380, 2100, kUpright, kLedge);
  CreateBlock(270, 300, 0, kSpikedLedge);
  CreateBlock(-270, 500, 0.1, kSpikedLedge);
  CreateBlock(-200, 690, 0.1, kSpikedLedge);
  CreateBlock(300, 960, -0.1, kSpikedLedge);
  CreateBlock(-280, 1190, 0.1, kSpikedLedge);
  CreateBlock(280, 1180, -0.1, kSpikedLedge);
  CreateBlock(80, 1250, -0.1, kSpikedLedge);
  CreateBlock(-300, 1450, 0.2, kSpikedLedge);
  CreateBlock(300, 1470, -0.15, kSpikedLedge);
  CreateBlock(-290, 1700, 0.25, kSpikedLedge);
  CreateBlock(290, 1960, -0.15, kSpikedLedge);
  CreateBlock(50, 2000, 0, kSpikedLedge);
  Actors(kActorBreakableCrate, {{-128, 1200}, {-64, 1200}, {0, 1200}, {64, 1200}});
  Goal(150, 2400);
  SweetGrid({-300, -250}, {300, 350});
  for (int k = 0; k < 4; ++k) CreateActor(340 - 50 * k, 660 + 5 * k, 0, kActorSweet);
  SweetRow(-100, 875, 100, 3);
  for (const auto& [x, y] : {std::pair{30, 1400}, {70, 1450}, {100, 1500}, {-30, 1800}, {-70, 1850}, {-100, 1900}}) {
    CreateActor(x, y, 0, kActorSweet);
  }
}

// Stage 2: the same descent in rising air, past spiked ledges with harmless undersides, a channel
// between two columns of crates and a slider that lifts the ball through a column of sweets.
void BuildArea2Stage2(int) {
  BuildShaft(7);
  SpikedBottom();
  StartPlate(0.1);
  Bars(kDampingBar, 0,
       {{205, 165}, {-200, 400}, {110, 770}, {270, 900}, {120, 1070}, {-60, 1460}, {-50, 1700}, {230, 1760},
        {-250, 1920}, {-230, 2230}, {290, 2300}, {0, 2360}});
  Bars(kBar, 0, {{0, 575}, {240, 2480}, {-240, 2480}});
  CreateBlock(-270, 1570, 0.08, kVerticalSlider);
  Bars(kLedge, 0, {{270, 345}, {50, 345}, {0, 2050}});
  CreateBlock(380, 550, kUpright, -18);
  CreateBlock(380, 1840, kUpright, -18);
  CreateBlock(-255, 145, 0, kSpikedLedge);
  CreateBlock(270, 325, 0, kSpikedLedge);
  CreateBlock(50, 325, 0, kSpikedLedge);
  CreateBlock(-300, 560, 0.1, kSpikedLedge);
  CreateBlock(-280, 800, 0.2, kSpikedLedge);
  CreateBlock(-300, 1150, 0.1, kSpikedLedge);
  CreateBlock(300, 1250, -0.2, kSpikedLedge);
  CreateBlock(-290, 1400, 0.1, kSpikedLedge);
  CreateBlock(280, 1500, -0.1, kSpikedLedge);
  CreateBlock(100, 1580, 0, kSpikedLedge);
  CreateBlock(120, 1840, -0.1, kSpikedLedge);
  CreateBlock(200, 2060, 0, kSpikedLedge);
  CreateBlock(130, 2175, 0, kSpikedLedge);
  Actors(kCrate, {{235, 526}, {235, 590}, {-75, 1075}, {-75, 1139}, {-75, 1203}, {75, 1205}, {75, 1269}, {75, 1333}});
  Goal(0, 2270);
  SweetRow(180, 430, 50, 3);
  SweetRow(100, 1040, 30, 3);
  SweetColumn(0, 1140, 40, 5);
  SweetColumn(-220, 1500, 40, 5);
  for (int k = 0; k < 5; ++k) CreateActor(110 + 60 * k, 1690 + 20 * k, 0, kActorSweet);
}

// Stage 3: a deeper shaft in a wind from the right, with heavy spikes crossing it and a pit of
// bumpers and pegs at the bottom, where the air is calm and the goal waits between two crates.
void BuildArea2Stage3(int) {
  BuildShaft(8);
  Bars(-19, 0, {{0, 2750}, {-210, 3080}, {210, 3080}});
  StartPlate(0.15);
  Bars(kDampingBar, 0,
       {{200, 190}, {-40, 310}, {150, 440}, {-130, 550}, {60, 640}, {170, 1010}, {260, 1250}, {20, 1700},
        {-250, 1780}, {-100, 1990}});
  CreateBlock(-90, 1175, 0.13, kVerticalSlider);
  CreateBlock(90, 810, kUpright, kLedge);
  CreateBlock(210, 810, kUpright, kLedge);
  CreateBlock(-290, 420, 0.2, kSpikedLedge);
  CreateBlock(300, 520, -0.1, kSpikedLedge);
  CreateBlock(-300, 630, 0.2, kSpikedLedge);
  CreateBlock(300, 690, -0.15, kSpikedLedge);
  CreateBlock(-300, 1570, kPi / 4, kSpikedLedge);
  CreateBlock(180, 1650, kUpright, kSpikedLedge);
  CreateBlock(-125, 706, 0, kFrameBar);
  CreateBlock(-190, 1215, kUpright, kFrameBar);
  CreateBlock(250, 1455, -kPi / 4, -51);
  CreateBlock(-140, 1510, kPi / 4, -51);
  Bars(-13, 0, {{130, 1907}, {-340, 1907}});
  Bars(-13, kUpright, {{-250, 2035}, {250, 2035}, {-280, 2230}, {280, 2230}, {-160, 2615}, {160, 2615}});
  CreateBlock(-240, 2420, kPi / 4, -13);
  CreateBlock(240, 2420, -kPi / 4, -13);
  Bars(-27, 0, {{-135, 2230}, {135, 2230}, {-60, 2455}, {60, 2455}});
  CreateBlock(0, 2330, 0, -29);
  Bars(-24, 0, {{-80, 2130}, {80, 2130}, {-180, 2370}, {180, 2370}});
  Actors(kCrate, {{-350, 685}, {65, 1110}, {65, 1180}, {350, 1335}, {160, 1800}, {160, 1870}, {-115, 2640},
                  {115, 2640}});
  Goal(0, 2640);
  SweetColumn(40, 1414, 55, 3);
  SweetColumn(-320, 1395, 55, 3);
  SweetColumn(-265, 1450, 55, 3);
  SweetColumn(-210, 1505, 55, 3);
  SweetColumn(-220, 2220, 55, 3);
  SweetColumn(220, 2220, 55, 3);
}

// A bullet flies leftwards across the shaft at y = 1400 every two seconds, entering through the
// right wall (actors pass through blocks).
void UpdateArea2Stage1(int time, Player& player) {
  if (time % 1200 == 0) CreateActor(500, 1400, -kPi, 11);
  LateBombardment(time, player);
}

// Rising air: a steady lift against gravity, wherever the ball is and whatever it touches.
void UpdateArea2Stage2(int time, Player& player) {
  player.vy -= 0.003;
  LateBombardment(time, player);
}

// Wind from the right in the upper shaft; the bumper pit below y = 2100 is calm.
void UpdateArea2Stage3(int time, Player& player) {
  if (player.y < 2100) player.vx -= 0.001;
  LateBombardment(time, player);
}
