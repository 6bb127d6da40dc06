/*
 * Lets the player edit a copy of the assist settings and stores it only when something changed.
 * RunAssistPage runs its own frame loop: a normal pass updates the input, lets AssistPageHitTest
 * change the copy, then draws the scene. The page lives on that function's stack and is published
 * through assistPage, which DrawAssistPage reads and which is null again before the function
 * returns. DrawConfigHelp calls DrawAssistPage last, so the panel lies over the controls drawn
 * there.
 */
#include "frontend/assist_page.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/help_captions.h"
#include "platform/images.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/input_state.h"
#include "shell/scene.h"
#include "shell/settings_file.h"
#include "shell/sound_bank.h"

AssistPage* assistPage = nullptr;

namespace {

// Hover codes: the six speeds, the two switches, the back button.
constexpr int kSpeedCount = 6;
constexpr int kEnergySwitch = 7;
constexpr int kDamageSwitch = 8;
constexpr int kBack = 9;

constexpr int kSpeedY = 252;
constexpr int kEnergyY = 318;
constexpr int kDamageY = 384;
constexpr int kSwitchX = 560;
constexpr int kBackY = 452;

int SpeedX(int index) { return 225 + 70 * index; }
// Index 0 is the slowest speed. Hover codes run one higher, so code 3 is index 2, centred at x
// 365.
int SpeedOf(int index) { return kSlowestGameSpeed + kGameSpeedStep * index; }

// Each hit area is the matching pill's half size plus its 2 pixel rim, compared with a strict
// less-than: a speed is drawn with half width 29, hence 31 here. The sizes are typed in both
// places and must change together.
int HoverAt(int x, int y) {
  for (int k = 0; k < kSpeedCount; ++k) {
    if (std::abs(x - SpeedX(k)) < 31 && std::abs(y - kSpeedY) < 18) return k + 1;
  }
  if (std::abs(x - kSwitchX) < 52 && std::abs(y - kEnergyY) < 20) return kEnergySwitch;
  if (std::abs(x - kSwitchX) < 52 && std::abs(y - kDamageY) < 20) return kDamageSwitch;
  if (std::abs(x - 400) < 72 && std::abs(y - kBackY) < 24) return kBack;
  return 0;
}

unsigned Ink() { return MakeColor(60, 40, 40); }
unsigned Paper() { return MakeColor(255, 250, 236); }
unsigned Pink() { return MakeColor(255, 111, 145); }

// A pill with a centred word; lit when chosen, ringed when under the pointer.
void Pill(int cx, int cy, int halfW, int halfH, const char* words, bool lit, bool hover) {
  DrawRect(cx - halfW - 2, cy - halfH - 2, cx + halfW + 2, cy + halfH + 2, Ink(), 1);
  DrawRect(cx - halfW, cy - halfH, cx + halfW, cy + halfH, lit ? Pink() : MakeColor(243, 230, 212), 1);
  if (hover) DrawRect(cx - halfW - 5, cy - halfH - 5, cx + halfW + 5, cy + halfH + 5, MakeColor(255, 207, 51), 0);
  DrawText(cx - MeasureText(words, -1) / 2, cy - 9, words, lit ? MakeColor(255, 255, 255) : Ink(), 0);
}

// Leaves the font at size 22, or 14 after a hint, so callers set the size again before a Pill,
// which measures its word in the current font.
void Label(int y, const char* words, const char* hint) {
  SetFontSize(22);
  DrawText(190, y - 12, words, Ink(), 0);
  if (hint) {
    SetFontSize(14);
    DrawText(192, y + 14, hint, MakeColor(138, 106, 90), 0);
  }
}

}  // namespace

int AssistPageHitTest(AssistPage& page, int leftFrames, int rightFrames, int x, int y) {
  page.hover = HoverAt(x, y);
  // A right click gives the same result as the back button, so it keeps the choices too; the page
  // has no cancel.
  if (rightFrames == 1) {
    PlayEffect(kSoundClick);
    return 1;
  }
  // Only a count of 1 acts, so holding the button flips a switch once.
  if (leftFrames != 1 || page.hover == 0) return 0;
  PlayEffect(kSoundClick);
  if (page.hover <= kSpeedCount) page.work.gameSpeed = SpeedOf(page.hover - 1);
  else if (page.hover == kEnergySwitch) page.work.unlimitedEnergy = !page.work.unlimitedEnergy;
  else if (page.hover == kDamageSwitch) page.work.noDamage = !page.work.noDamage;
  else return 1;
  return 0;
}

bool RunAssistPage() {
  AssistPage page;
  page.work = assistSettings;
  assistPage = &page;
  bool open = true;
  for (int left = 0; left == 0;) {
    if (ProcessMessages() == -1) {
      open = false;
      break;
    }
    UpdateInput();
    left = AssistPageHitTest(page, pointerState->leftFrames, pointerState->rightFrames, pointerState->x, pointerState->y);
    DrawCurrentScene();
  }
  assistPage = nullptr;
  if (!open) return false;
  // Closing the window has already returned above, which drops the edits. An unchanged copy causes
  // no file write.
  if (!(page.work == assistSettings)) {
    assistSettings = page.work;
    StoreAssistSettings(settingsFile, assistSettings);
    SaveSettingsFile();
  }
  return true;
}

void DrawAssistPage() {
  if (!assistPage) return;
  const AssistPage& page = *assistPage;
  const HelpCaptions& words = *CurrentHelpCaptions();
  SetBlendMode(1, 140);
  DrawRect(0, 0, 800, 600, MakeColor(16, 24, 48), 1);
  // Blending ends here, or the panel would be drawn translucent like the veil.
  SetBlendMode(0, 0);
  DrawRect(156, 106, 644, 494, Ink(), 1);
  DrawRect(160, 110, 640, 490, Paper(), 1);
  DrawRect(168, 118, 632, 482, MakeColor(244, 207, 148), 0);
  SetFontThickness(6);
  SetFontSize(32);
  DrawText(400 - MeasureText(words.assistTitle, -1) / 2, 128, words.assistTitle, Pink(), 0);
  SetFontSize(16);
  DrawText(400 - MeasureText(words.assistSubtitle, -1) / 2, 170, words.assistSubtitle, MakeColor(138, 106, 90), 0);
  Label(212, words.gameSpeed, nullptr);
  SetFontSize(18);
  for (int k = 0; k < kSpeedCount; ++k) {
    char percent[8];
    std::snprintf(percent, sizeof percent, "%d%%", SpeedOf(k));
    Pill(SpeedX(k), kSpeedY, 29, 16, percent, page.work.gameSpeed == SpeedOf(k), page.hover == k + 1);
  }
  Label(kEnergyY, words.unlimitedEnergy, words.unlimitedEnergyHint);
  SetFontSize(18);
  Pill(kSwitchX, kEnergyY, 50, 18, page.work.unlimitedEnergy ? words.on : words.off, page.work.unlimitedEnergy,
       page.hover == kEnergySwitch);
  Label(kDamageY, words.noDamage, words.noDamageHint);
  SetFontSize(18);
  Pill(kSwitchX, kDamageY, 50, 18, page.work.noDamage ? words.on : words.off, page.work.noDamage,
       page.hover == kDamageSwitch);
  SetFontSize(20);
  Pill(400, kBackY, 70, 22, words.back, false, page.hover == kBack);
}
