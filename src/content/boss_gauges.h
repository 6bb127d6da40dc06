#pragma once
// What the HUD shows of each boss fight, read from the bosses' own records.
#include "stage/boss_progress.h"

struct Player;

BossProgress Area1BossProgress(int time, const Player& player);
BossProgress Area2BossProgress(int time, const Player& player);
BossProgress Area3BossProgress(int time, const Player& player);
BossProgress Area4BossProgress(int time, const Player& player);
BossProgress Area5BossProgress(int time, const Player& player);
BossProgress Area6BossProgress(int time, const Player& player);
BossProgress Area7BossProgress(int time, const Player& player);
BossProgress FinalBossProgress(int time, const Player& player);
