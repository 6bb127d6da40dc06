#include "stage/stage_drawing.h"

#include <algorithm>
#include <string>

#include "platform/images.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/draw_queue.h"
#include "shell/effects.h"
#include "shell/language.h"
#include "shell/pointer.h"
#include "shell/save_notice.h"
#include "shell/story_progress.h"
#include "stage/actors.h"
#include "stage/assist_mark.h"
#include "stage/blocks.h"
#include "stage/boss_row.h"
#include "stage/clock_warning.h"
#include "stage/controls_card.h"
#include "stage/failure_card.h"
#include "stage/stage_state.h"
#include "stage/talk_window.h"

namespace {

// The background of the area whose stage was set up last; a stage shows only its own area's.
int backgroundArea = 0;
int backgroundImage = -1;

constexpr const char* kBackgroundFiles[8] = {"1_道.png", "2_崖.png", "3_湖.png", "4_洞窟.png",
                                             "5_森.png", "6_竹林.png", "7_崖登り.png", "8_頂上.png"};

// Draws "%d" of value so that it ends at x = right.
void DrawNumberEndingAt(int right, int y, int value, unsigned colour) {
  DrawFormattedText(right - MeasureFormattedText("%d", value), y, colour, "%d", value);
}

}  // namespace

void UseStageFontSize(StageState& stage, int size) {
  if (stage.fontSize == size) return;
  SetFontSize(size);
  stage.fontSize = size;
}

void ForgetBackgrounds() {
  backgroundArea = 0;
  backgroundImage = -1;
}

int BackgroundImageOf(int area) {
  if (area < 1 || area > 8) return -1;
  if (area != backgroundArea) {
    // Decoded as a stage of the area is set up (during the fade from black); the picture of the
    // area before is let go, since no stage shows it any more.
    DeleteImage(backgroundImage);
    backgroundImage = LoadImage((std::string("dat\\Image\\Game\\Back\\") + kBackgroundFiles[area - 1]).c_str());
    backgroundArea = area;
  }
  return backgroundImage;
}

// The area and stage numbers of the HUD: kanji in Japanese, digits in English.
const char* HudNumeral(int value) {
  static constexpr const char* kNumerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  static constexpr const char* kDigits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
  if (value < 1 || value > 10) return "";
  return InGameLanguage(kNumerals[value - 1], kDigits[value - 1]);
}

void DrawBars(const Player& player) {
  if (player.hp > 0) DrawRect(310, 5, 311 + player.hp * 150 / player.maxHp, 25, MakeColor(255, 0, 0), 1);
  if (player.energy > 3) DrawRect(510, 5, 511 + player.energy * 150 / player.maxEnergy, 25, MakeColor(0, 0, 255), 1);
}

void DrawHud(StageState& stage) {
  UseStageFontSize(stage, 24);
  SetFontThickness(5);
  DrawImage(0, 0, stage.gameFrameImage, 0);
  DrawBars(*stage.player);
  const unsigned white = MakeColor(255, 255, 255);
  DrawHudClock(stage);
  DrawNumberEndingAt(770, 4, storyProgress.score, white);
  const unsigned numeralColour = MakeColor(245, 245, 255);
  DrawText(32, 3, HudNumeral(stage.area), numeralColour, 0);
  DrawText(85, 3, HudNumeral(stage.stage), numeralColour, 0);
  DrawBossRow(stage);
}

void DrawResultsPanel(StageState& stage) {
  const unsigned black = MakeColor(0, 0, 0);
  DrawImage(200, 150, stage.resultImage, 1);
  DrawText(250, 200, InGameLanguage("時間による得点 ", "Time bonus "), black, 0);
  DrawNumberEndingAt(550, 200, stage.timeBonus, black);
  DrawText(250, 250, InGameLanguage("体力による得点 ", "Health bonus "), black, 0);
  DrawNumberEndingAt(550, 250, stage.healthBonus, black);
  DrawText(250, 300, InGameLanguage("特殊褒賞", "No-jet bonus"), black, 0);
  DrawNumberEndingAt(550, 300, stage.specialBonus, black);
  DrawText(250, 380, InGameLanguage("合計得点", "Total"), black, 0);
  const int total = stage.timeBonus + stage.healthBonus + stage.specialBonus;
  DrawFormattedText(550 - MeasureFormattedText("%d", total), 380, black, "%d ", total);
}

namespace {

// A frame nobody sees (headless, no screenshot): only what drawing changes in the world is done (the
// dead ball's shrink and the hurt blink's count, the actors' flash and animation counts, the effects'
// ages), and the frame is counted.
void AdvanceUnseenFrame(StageState& stage) {
  if (!stage.paused) {
    DrawPlayer(*stage.player);
    for (Actor* actor = actors.head; actor; actor = actor->next) DrawActor(*actor);
    UpdateEffects();
    DropDrawQueue();
  }
  FlipScreen();
}

}  // namespace

void DrawStage() {
  StageState* stage = currentStage;
  if (!stage) return;
  if (!FramePixelsWanted()) {
    AdvanceUnseenFrame(*stage);
    return;
  }
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  if (stage->paused) {
    DrawImage(0, 0, stage->backgroundImage, 0);
    DrawImage(0, 40, stage->pauseImage, 1);
    if (stage->pauseHover != 0) {
      DrawImageRotated(400, 125 * stage->pauseHover + 115, 1.0, 0.0, stage->pauseSelectImage, 1, 0);
    }
    UseStageFontSize(*stage, 20);
    DrawHud(*stage);
    DrawControlsCard(*stage);
  } else {
    DrawImage(0, 0, stage->backgroundImage, 1);
    DrawPlayer(*stage->player);
    for (Block* block = blocks.head; block; block = block->next) DrawBlock(*block);
    for (Actor* actor = actors.head; actor; actor = actor->next) DrawActor(*actor);
    UseStageFontSize(*stage, 20);
    UpdateEffects();
    FlushDrawQueue();
    DrawHud(*stage);
    DrawTalkWindow(*stage);
    DrawControlsCard(*stage);
  }
  if (stage->resultsOpen) DrawResultsPanel(*stage);
  DrawAssistMark(*stage);
  DrawFailureCard(*stage);
  if (!stage->saveNotice.empty()) {
    DrawSaveNotice(stage->saveNotice);
    stage->fontSize = kSaveNoticeFontSize;
  }
  if (stage->talkFrames == 0) {
    UseStageFontSize(*stage, 24);  // the words set thickness 6, type 2 and size 24 themselves
    DrawTalkLayerText(*stage);
  }
  if (stage->fadeFrames != 0) {
    SetBlendMode(1, std::min(24 * stage->fadeFrames, 255));
    DrawRect(0, 0, 800, 600, MakeColor(0, 0, 0), 1);
  }
  DrawPointer();
  FlipScreen();
  ClearScreen();
}
