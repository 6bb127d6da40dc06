/*
 * Stage builders use these helpers to turn a few coordinates into CreateBlock and CreateActor
 * calls, made in the order the loops run. BarRow and BarColumn hand back their blocks so that a
 * caller can pass them on to SetDamage; the other loops keep no pointers.
 */
#include "content/layout.h"

#include "stage/actors.h"
#include "stage/blocks.h"

Block* StartPlate(double angle, double y) { return CreateBlock(0, y, angle, -12); }

Actor* Goal(double x, double y) { return CreateActor(x, y, 0, kActorGoal); }

std::vector<Block*> BarRow(int kind, double x, double y, int count, double spacing) {
  std::vector<Block*> bars;
  // With x at -200, a count of 8 and the default spacing, the centres run from -200 to 2740. A
  // count of 0 gives an empty vector.
  for (int k = 0; k < count; ++k) bars.push_back(CreateBlock(x + spacing * k, y, 0, kind));
  return bars;
}

std::vector<Block*> BarColumn(int kind, double x, double y, int count, double spacing) {
  std::vector<Block*> bars;
  for (int k = 0; k < count; ++k) bars.push_back(CreateBlock(x, y + spacing * k, kUpright, kind));
  return bars;
}

void Walls(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  for (const double x : xs) {
    for (const double y : ys) CreateBlock(x, y, kUpright, -33);
  }
}

void Bars(int kind, double angle, std::initializer_list<std::pair<double, double>> points) {
  for (const auto& [x, y] : points) CreateBlock(x, y, angle, kind);
}

void SetDamage(const std::vector<Block*>& bars, int damage) {
  for (Block* bar : bars) bar->damage = damage;
}

void SweetRow(double x, double y, double spacing, int count) {
  for (int k = 0; k < count; ++k) CreateActor(x + spacing * k, y, 0, kActorSweet);
}

void SweetColumn(double x, double y, double spacing, int count) {
  for (int k = 0; k < count; ++k) CreateActor(x, y + spacing * k, 0, kActorSweet);
}

void SweetGrid(std::initializer_list<double> xs, std::initializer_list<double> ys) {
  // The outer loop is over y, so sweets are created row by row, unlike the x by x order of Walls.
  for (const double y : ys) {
    for (const double x : xs) CreateActor(x, y, 0, kActorSweet);
  }
}

void Actors(int kind, std::initializer_list<std::pair<double, double>> points) {
  for (const auto& [x, y] : points) CreateActor(x, y, 0, kind);
}
