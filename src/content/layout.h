#pragma once
// The pieces every stage is laid out with: the start plate under the player, the goal, frame bars
// in rows and columns, sweets in rows, columns and grids, crates. Positions are centres.
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

struct Actor;
struct Block;

constexpr double kUpright = std::numbers::pi / 2;
// Frame bars of half-length 200 are laid with centres 420 apart, so that their rounded ends meet.
constexpr double kFrameSpacing = 420;

// A fixed harmless bar (kind -12) under the start, tilted so that the ball rolls off to the right.
Block* StartPlate(double angle = 0.1, double y = 90);
// The goal of an ordinary stage.
Actor* Goal(double x, double y);

// `count` bars of a kind in a row (angle 0) or an upright column (angle pi/2), `spacing` apart.
std::vector<Block*> BarRow(int kind, double x, double y, int count, double spacing = kFrameSpacing);
std::vector<Block*> BarColumn(int kind, double x, double y, int count, double spacing = kFrameSpacing);
// Upright -33 bars at every x of `xs` and every y of `ys` (x by x), the walls of a run.
void Walls(std::initializer_list<double> xs, std::initializer_list<double> ys);
// Blocks of one kind at the given points, all at the same angle.
void Bars(int kind, double angle, std::initializer_list<std::pair<double, double>> points);
// Sets the damage of every bar of a row or column.
void SetDamage(const std::vector<Block*>& bars, int damage);

// Sweets: `count` of them from the first, `spacing` apart, to the right or downwards (a negative
// spacing goes left or up); a grid is rows of columns.
void SweetRow(double x, double y, double spacing, int count);
void SweetColumn(double x, double y, double spacing, int count);
void SweetGrid(std::initializer_list<double> xs, std::initializer_list<double> ys);
// Actors of one kind (crates, mostly) at the given points.
void Actors(int kind, std::initializer_list<std::pair<double, double>> points);
