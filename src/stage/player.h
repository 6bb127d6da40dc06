#pragma once
// The player's ball: four character types with their own size, bounce, drag, gravity, hit points,
// energy and three jets fired from the keyboard.

struct KeyState;

struct Player {
  double x = 0.0, y = 0.0;
  double vx = 1e-13, vy = 0.0;  // a tiny rightward speed so that the character first faces right
  double radius = 16.0;
  double bounce = 0.8;
  double drag = -0.007;         // velocity factor per frame, applied per substep
  double gravity = 0.0063;      // added to vy every substep
  int hp = 180;
  int energy = 450;
  int maxHp = 180;
  int maxEnergy = 450;
  int energyRegen = 2;
  int characterType = 1;
  int jetting = 0;
  int standImage = -1, techImage = -1, deadImage = -1;
  int hurtFrames = 0;
  int result = 0;               // 1 cleared, -1 failed, -2 quit
  bool unlimitedEnergy = false; // assist: the energy is full again after every jet
  bool noDamage = false;        // assist: hurts flash and push but take no health
};

// The player fired a jet during this stage.
extern bool techUsed;
// Frames of jet control since the program started; exhaust puffs come every 10th.
extern int tickCount;

// Sets up the character's constants without loading pictures (the stage loads them).
void InitPlayer(Player& player, int characterType);
Player* CreatePlayer(int characterType);
void FreePlayer(Player* player);
// Once per frame, before the substeps: the jets, their tone and energy.
void PlayerControl(Player& player, KeyState keys);
// One substep: speed limits, drag, gravity, movement and the camera.
void PlayerMotion(Player& player);
void HurtPlayer(Player& player, int damage);
// Giving up from the pause screen: health to 0 whatever the assists, so the stage fails like a death.
void GiveUpPlayer(Player& player);
void DrawPlayer(Player& player);
