/*
 * Lays out three horizontal stages as fixed lists of blocks, crates, sweets and a goal, and adds
 * timed hazards to the first two. Each builder sets the camera to follow sideways only, then
 * places the frame, the start plate and the course towards a goal near x = 2530. The update
 * functions act on the stage clock and finish with LateBombardment. Y grows downwards, so the
 * ceiling has the negative value.
 */
#include <initializer_list>
#include <numbers>

#include "content/area1.h"
#include "content/layout.h"
#include "shell/camera.h"
#include "stage/actors.h"
#include "stage/blocks.h"
#include "stage/stage_events.h"

namespace {

// The frame of a horizontal run: upright walls at both ends, a ceiling and a floor of long spiked
// bars. The heroine's ceiling and floor hurt less.
void BuildRunFrame(int characterType, double ceilingY, double floorY) {
  Walls({-400, 2940}, {-200, 0, 200});
  const int damage = characterType == 1 ? 2 : 7;
  // Eight bars of half-length 200 at a spacing of 420 leave gaps of 20. Their centres run from
  // -200 to 2740, so the outer ends meet the walls at -400 and 2940.
  for (int k = 0; k < 8; ++k) {
    const double x = -200.0 + 420.0 * k;
    CreateBlock(x, ceilingY, 0, -39)->damage = damage;
    CreateBlock(x, floorY, 0, -39)->damage = damage;
  }
}

// Callers pass y = 270, just above the floor bars at 295 or 300.
void Crates(double y, std::initializer_list<double> xs) {
  for (const double x : xs) CreateActor(x, y, 0, -101);
}

}  // namespace

void BuildArea1Stage1(int characterType) {
  followX = true;
  followY = false;
  BuildRunFrame(characterType, -240, 295);
  StartPlate();
  // The first element fixes the type as a pair of int, so a fractional coordinate in a later one
  // would be cut to a whole number.
  for (const auto& [x, y] : {std::pair{200, 160}, {440, 170}, {690, 160}, {940, 180}, {1190, 200}, {1450, 150},
                             {1700, 180}, {1980, 200}, {2260, 200}, {2510, 160}, {2800, 180}}) {
    CreateBlock(x, y, 0, 1);
  }
  for (const double x : {1160.0, 1860.0, 2260.0}) CreateBlock(x, -100, kUpright, -11);
  CreateBlock(460, 0, 0, -27);
  CreateBlock(1690, 20, 0, -27);
  CreateBlock(1690, 20, 0, -27);
  Goal(2530, 50);
  Crates(270, {420, 950, 1450, 1980, 2460, 2800});
  SweetRow(600, 100, 100, 3);
  SweetRow(1100, 150, 100, 3);
  for (const double y : {50.0, 100.0, 150.0}) SweetRow(2700, y, 60, 3);
}

void BuildArea1Stage2(int characterType) {
  followX = true;
  followY = false;
  BuildRunFrame(characterType, -280, 300);
  StartPlate();
  for (const auto& [x, y] : {std::pair{170, 160}, {430, 160}, {700, 160}, {950, 200}, {1250, 130}, {1480, 150},
                             {1710, 190}}) {
    CreateBlock(x, y, 0, 1);
  }
  // Tilted by 15 degrees, so it stands outside the loop, which places level bars only.
  CreateBlock(2000, 190, std::numbers::pi / 12, 1);
  CreateBlock(2280, 160, 0, 1);
  CreateBlock(2540, 190, 0, 1);
  CreateBlock(560, 0, kUpright, -7);
  CreateBlock(1100, 170, kUpright, -14);
  Goal(2540, 50);
  Crates(270, {430, 1000, 1500, 2300, 2800});
  CreateActor(560, -40, 0, kActorSweet);
  SweetRow(520, -80, 40, 3);
  SweetColumn(950, 80, 50, 3);
  SweetRow(1680, 150, 30, 3);
}

void BuildArea1Stage3(int characterType) {
  followX = true;
  followY = false;
  BuildRunFrame(characterType, -280, 300);
  StartPlate();
  for (const auto& [x, y] : {std::pair{180, 180}, {450, 150}, {1420, 180}, {1660, 180}, {1930, 180}, {2530, 180}}) {
    CreateBlock(x, y, 0, 1);
  }
  // Blocks of other kinds fill the gaps in the list above: 700, 950 and 1200 between 450 and 1420,
  // and 2200 between 1930 and 2530.
  CreateBlock(700, 180, 0, 3);
  CreateBlock(950, 180, -0.1, 3);
  CreateBlock(2200, 180, 0, 3);
  CreateBlock(1200, 120, 0, 2);
  CreateBlock(330, -150, 0, -11);
  CreateBlock(2030, 0, 0, -11);
  for (const auto& [x, y] : {std::pair{1200, -60}, {1150, -130}, {1250, -90}, {1225, -230}, {1175, -180}}) {
    CreateBlock(x, y, 0, -21);
  }
  CreateBlock(580, 130, 0, -22);
  CreateBlock(1800, 160, 0, -24);
  CreateBlock(420, 40, 0, -42);
  CreateBlock(820, 100, kUpright, -34);
  Goal(2530, 50);
  Crates(270, {-220, 700, 1420, 1930, 2500, 2800});
  SweetRow(1100, 100, 30, 6);
  // A negative step builds the column upwards, from y = 100 to -100.
  SweetColumn(700, 100, -50, 5);
  SweetColumn(950, 100, -50, 5);
}

void UpdateArea1Stage1(int time, const Player& player) {
  // The clock runs at 600 substeps a second, so this comes every three seconds. The actor starts
  // above the ceiling at -240 and can enter because actors pass through blocks.
  if (time % 1800 == 0) CreateActor(2380, -300, std::numbers::pi / 2, 11);
  LateBombardment(time, player);
}

void UpdateArea1Stage2(int time, const Player& player) {
  if (time % 1800 == 0) CreateActor(2000, -300, std::numbers::pi / 2, 21);
  LateBombardment(time, player);
}
