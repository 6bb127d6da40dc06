/*
 * Simulates the player's ball. PlayerControl runs once per frame and turns held keys into energy
 * cost, velocity changes, puffs and the jet tone; PlayerMotion then runs for each substep, moving
 * the ball and the shared camera. Damage and giving up only change health, and the next
 * PlayerMotion turns zero health into a failed result. DrawPlayer is more than output: it also
 * switches a dead ball's physics and counts down the hurt flash.
 */
#include "stage/player.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/images.h"
#include "shell/camera.h"
#include "shell/draw_queue.h"
#include "shell/effects.h"
#include "shell/input_state.h"
#include "shell/sound_bank.h"

bool techUsed = false;
int tickCount = 0;

namespace {

constexpr double kPi = std::numbers::pi;

struct Character {
  const char* folder;
  double radius, bounce, drag, gravity;
  int maxHp, maxEnergy, energyRegen;
};

constexpr Character kCharacters[4] = {
    {"Suzu", 16, 0.8, -0.007, 0.0063, 180, 450, 2},
    {"SuzuMale", 16, 1.0, -0.008, 0.0123, 230, 150, 2},
    {"Choro", 13, 0.6, -0.006, 0.0055, 100, 500, 0},
    {"Suzu", 16, 0.8, -0.008, 0.0063, 20, 30, 2},
};

// Types outside 1 to 4 take the nearest row: 0 gives the first, 9 the last.
const Character& CharacterOf(int characterType) { return kCharacters[std::clamp(characterType, 1, 4) - 1]; }

// An exhaust puff from a firing jet, every 10th frame.
void Puff(const Player& player, double dx, double dy, double direction) {
  CreateEffect(kEffectDriftingExplosion, static_cast<int>(player.x + dx), static_cast<int>(player.y + dy), true,
               direction);
}

void Exhaust(const Player& player, double dx, double dy, double direction) {
  if (tickCount % 10 == 0) Puff(player, dx, dy, direction);
}

// Fires one jet when its key is held and energy is left: pays, pushes, puffs.
bool Fire(Player& player, int counter, int cost) {
  // Energy of exactly 0 still fires and may go below zero. That stops the frame's remaining jets
  // and makes PlayerControl take a health point.
  if (counter <= 0 || player.energy < 0) return false;
  player.energy -= cost;
  return true;
}

// A side jet pushes away from its key: left adds to vx and puffs on the left side. Negative vy is
// upwards. The jets are tried in the order left, down, right, so when energy runs short the
// earlier ones win.
void FireJets(Player& player, const KeyState& keys) {
  switch (player.characterType) {
    case 2:
      if (Fire(player, keys.left, 7)) {
        player.vx += 0.07;
        player.vy -= 0.05;
        Exhaust(player, -16, 5, 3.1315926535897933);
      }
      // Only the first frame of the press jumps; holding the key falls to the weak branch below,
      // so another jump needs a release.
      if (keys.down == 1 && player.energy >= 0) {
        // The jump: a strong push the frame the key goes down, with two puffs every time.
        player.energy -= 20;
        player.vy -= 2.0;
        Puff(player, -5, 18, kPi / 2);
        Puff(player, 5, 18, kPi / 2);
      } else if (keys.down > 1 && Fire(player, keys.down, 4)) {
        player.vy -= 0.01;
        Exhaust(player, 0, 18, kPi / 2);
      }
      if (Fire(player, keys.right, 7)) {
        player.vx -= 0.07;
        player.vy -= 0.05;
        Exhaust(player, 16, 5, 0.01);
      }
      break;
    case 3:
      if (Fire(player, keys.left, 2)) {
        player.vx += 0.1;
        player.vy += 0.03;
        Exhaust(player, -16, -5, 3.151592653589793);
      }
      if (Fire(player, keys.down, 2)) {
        player.vy -= 0.06;
        Exhaust(player, 0, 18, kPi / 2);
      }
      if (Fire(player, keys.right, 2)) {
        player.vx -= 0.1;
        player.vy += 0.03;
        Exhaust(player, 16, -5, -0.01);
      }
      break;
    default:
      if (Fire(player, keys.left, 8)) {
        player.vx += 0.07;
        Exhaust(player, -16, 0, kPi);
      }
      if (Fire(player, keys.down, 10)) {
        player.vy -= 0.15;
        Exhaust(player, 0, 18, kPi / 2);
      }
      if (Fire(player, keys.right, 8)) {
        player.vx -= 0.07;
        Exhaust(player, 16, 0, 0);
      }
      break;
  }
}

// The thrust tone rises as the energy falls: slot 11 - e for e = 1..8, slot 11 when nearly empty.
int JetToneSlotFor(const Player& player) {
  if (player.energy < 6) return 11;
  // Half energy, 225 of 450, gives 4.5, cut to 4, so slot 7. Full energy gives 9, clamped to 8, so
  // slot 3.
  const int e = std::clamp(static_cast<int>(static_cast<double>(player.energy) / player.maxEnergy * 9.0), 1, 8);
  return 11 - e;
}

void UpdateJetTone(const Player& player) {
  const int slot = JetToneSlotFor(player);
  // An unchanged slot returns early, so the tone is not restarted on every frame.
  if (slot == jetToneSlot) return;
  if (jetToneSlot >= 0 && jetToneSlot <= 22) StopEffectSlot();
  PlayEffect(slot);
  jetToneSlot = slot;
}

// Moves at most one pixel per substep, so the camera trails a fast ball instead of jumping to it.
double CameraStep(double target, double camera) { return std::clamp(target + 0.001 - camera, -1.0, 1.0); }

}  // namespace

void InitPlayer(Player& player, int characterType) {
  const Character& c = CharacterOf(characterType);
  // Resets everything, picture handles included, so it must come before the pictures are loaded,
  // as in CreatePlayer.
  player = Player{};
  player.characterType = characterType;
  player.radius = c.radius;
  player.bounce = c.bounce;
  player.drag = c.drag;
  player.gravity = c.gravity;
  player.hp = player.maxHp = c.maxHp;
  player.energy = player.maxEnergy = c.maxEnergy;
  player.energyRegen = c.energyRegen;
}

// The caller owns the returned player and releases it with FreePlayer, which deletes the pictures
// too and accepts null.
Player* CreatePlayer(int characterType) {
  auto* player = new Player;
  InitPlayer(*player, characterType);
  const std::string folder = std::string("dat\\Image\\Player\\") + CharacterOf(characterType).folder + "\\";
  player->standImage = LoadImage((folder + "std.png").c_str());
  player->techImage = LoadImage((folder + "tech.png").c_str());
  player->deadImage = LoadImage((folder + "dead.png").c_str());
  return player;
}

void FreePlayer(Player* player) {
  if (!player) return;
  DeleteImage(player->standImage);
  DeleteImage(player->techImage);
  DeleteImage(player->deadImage);
  delete player;
}

void PlayerControl(Player& player, KeyState keys) {
  tickCount += 1;
  if (keys.left <= 0 && keys.down <= 0 && keys.right <= 0) {
    if (jetToneSlot != -1) StopEffectSlot();
    jetToneSlot = -1;
    player.jetting = 0;
  } else {
    // Set by holding a jet key, before the energy is checked. The tone, too, is picked from the
    // energy before this frame's cost.
    techUsed = true;
    player.jetting = 1;
    UpdateJetTone(player);
    FireJets(player, keys);
    // Refilled before the check below, so with this assist the jets do not cost health.
    if (player.unlimitedEnergy) player.energy = player.maxEnergy;
  }
  if (player.energy < 0) {
    if (!player.noDamage) player.hp -= 1;  // running the jets dry costs health
    player.energy = 0;
  }
  // Runs while firing too. With energy 3, a down jet costing 10 leaves -7: one health point goes,
  // energy becomes 0 and then 2. Type 3 regains nothing, as its rate is 0.
  player.energy = std::min(player.energy + player.energyRegen, player.maxEnergy);
}

void PlayerMotion(Player& player) {
  if (player.hp <= 0) player.result = -1;
  // A soft limit: above it the speed loses 2% per substep instead of being cut off, so a strong
  // push can exceed it for a while.
  if (std::fabs(player.vx) > 15) player.vx *= 0.98;
  if (std::fabs(player.vy) > 10) player.vy *= 0.98;
  // Speeds are per ten substeps: vx 5 moves half a pixel here. Drag is divided in the same way,
  // but gravity is added whole.
  player.x += player.vx / 10;
  player.y += player.vy / 10;
  player.vx += player.vx * player.drag / 10;
  player.vy += player.vy * player.drag / 10 + player.gravity;
  // Holding up stops the camera from following; a null key state counts as not held. The targets
  // keep the ball at (400, 300) on the screen.
  if (!keyState || keyState->up == 0) {
    if (followX) cameraX += CameraStep(player.x - 400, cameraX);
    if (followY) cameraY += CameraStep(player.y - 300, cameraY);
  }
  cameraOffsetX = -static_cast<int>(cameraX);
  cameraOffsetY = -static_cast<int>(cameraY);
}

void HurtPlayer(Player& player, int damage) {
  // Health can be -1 here when dry jets took a point from a player already at 0.
  if (player.hp < 0) return;
  if (!player.noDamage) player.hp = std::max(player.hp - damage, 0);
  player.hurtFrames = 18;
}

void GiveUpPlayer(Player& player) {
  if (player.hp < 0) return;
  player.hp = 0;
  player.hurtFrames = 18;
}

void DrawPlayer(Player& player) {
  int image = player.standImage;
  bool mirrored = false;
  // These values replace the character's own, so the dead ball's motion depends on this being
  // called.
  if (player.hp <= 0) {
    // The dead character shrinks and tumbles.
    player.radius = 6;
    player.drag = -0.02;
    player.bounce = 0.3;
    image = player.deadImage;
  } else {
    image = player.jetting ? player.techImage : player.standImage;
    mirrored = player.vx < 0;
  }
  DrawCommand* command = QueueDraw(static_cast<int>(player.x - cameraX), static_cast<int>(player.y - cameraY), 1,
                                   image, 0.0, 1.0, mirrored);
  if (player.hurtFrames > 0 && player.hp > 0) {
    // From 18 the count gives two tints in turn: 18, 12 and 6 take the first, 15, 9 and 3 the
    // second.
    if (player.hurtFrames % 6 == 0) {
      command->tinted = true;
      command->tintGreen = command->tintBlue = 50;
    } else if (player.hurtFrames % 6 == 3) {
      command->tinted = true;
      command->tintRed = command->tintGreen = 50;
    }
  }
  if (player.hurtFrames > 0) player.hurtFrames -= 1;
}
