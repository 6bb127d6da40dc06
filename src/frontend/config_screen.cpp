/*
 * Runs the configuration screen on working copies held in a ConfigScreen on ConfigScene's stack,
 * published through configScreen for DrawConfig. In each frame ConfigHelpInput goes first and may
 * run the assist page; then ConfigButtonHitTest handles the buttons and choices, and
 * ConfigSliderInput the two volumes. Slider changes are applied at once, while the control style,
 * language and key layout wait for OK. The final buttonState decides between saving and restoring
 * the entry values, so it must survive the closing fade.
 */
#include "frontend/config_screen.h"

#include <algorithm>
#include <cstdlib>

#include "frontend/config_language.h"
#include "frontend/config_help.h"
#include "platform/images.h"
#include "platform/screen.h"
#include "shell/config.h"
#include "shell/input_state.h"
#include "shell/scene.h"
#include "shell/screen_frame.h"
#include "shell/sound_bank.h"

ConfigScreen* configScreen = nullptr;

namespace {

constexpr int kMusicSliderY = 175;
constexpr int kEffectSliderY = 325;
constexpr int kOkX = 210;
constexpr int kCancelX = 575;
constexpr int kButtonY = 532;
constexpr int kMarkX = 525;
constexpr int kStyle0Y = 390;
constexpr int kStyle1Y = 450;

// Volume 0 puts the knob at x 144 and 255 puts it at 654. SliderVolumeAt is the inverse, so the
// two formulas must change together.
int KnobX(int volume) { return 2 * volume + 144; }

bool InButton(int centreX, int x, int y) { return std::abs(x - centreX) < 65 && std::abs(y - kButtonY) < 30; }

bool InGrabArea(int volume, int lineY, int x, int y) {
  const int knobX = KnobX(volume);
  return x >= knobX - 10 && x <= knobX + 10 && y >= lineY - 20 && y <= lineY + 20;
}

// One slider: dropped when the pointer strays more than 80 pixels from its line, grabbed when the
// held button is over its knob (the press may have started elsewhere).
void HoldOrDrop(bool& dragging, int volume, int lineY, int x, int y) {
  // The lines are 150 pixels apart, so a pointer close enough to grab one knob is at least 130
  // from the other line and drops that one. Both knobs are therefore never held at once.
  if (std::abs(y - lineY) > 80) dragging = false;
  else if (!dragging) dragging = InGrabArea(volume, lineY, x, y);
}

void LoadConfigImages(ConfigScreen& screen) {
  screen.backgroundImage = LoadImage("dat\\Image\\Config\\Config.png");
  screen.leverImage = LoadImage("dat\\Image\\Config\\Lever.png");
  screen.buttonHighlightImage = LoadImage("dat\\Image\\Config\\ConfigButtonOn.png");
  screen.buttonPressedImage = LoadImage("dat\\Image\\Config\\ConfigButtonOk.png");
  screen.typeMarkImage = LoadImage("dat\\Image\\Config\\ConfigButtonHTypeOK.png");
}

void DeleteConfigImages(ConfigScreen& screen) {
  for (int image : {screen.backgroundImage, screen.leverImage, screen.buttonHighlightImage,
                    screen.buttonPressedImage, screen.typeMarkImage}) {
    DeleteImage(image);
  }
}

}  // namespace

// Two neighbouring pixels share a volume: x 344 and 345 both give 100. Positions left of 144 clamp
// to 0, and those from 654 on give 255.
int SliderVolumeAt(int x) { return std::clamp((x - 144) / 2, 0, 255); }

int ConfigButtonHitTest(ConfigScreen& screen, int leftFrames, int rightFrames, int x, int y) {
  const bool leftPressed = leftFrames == 1;
  // Tested before any position, so a right click cancels even over OK.
  if (rightFrames == 1) {
    PlayEffect(kSoundClick);
    return 2;
  }
  if (InButton(kOkX, x, y)) {
    if (!leftPressed) return -1;
    PlayEffect(kSoundClick);
    return 1;
  }
  if (InButton(kCancelX, x, y)) {
    if (!leftPressed) return -2;
    PlayEffect(kSoundClick);
    return 2;
  }
  if (leftPressed) {
    // A click that misses both language buttons returns the current choice, so the assignment
    // below is harmless and the sound plays only on a real change.
    const Language chosen = LanguageChoiceAt(x, y, screen.workLanguage);
    if (chosen != screen.workLanguage) PlayEffect(kSoundClick);
    screen.workLanguage = chosen;
  }
  // Style 0 is tested first, so the overlap of the two areas belongs to it.
  if (leftPressed && std::abs(x - kMarkX) <= 70) {
    // Both tests accept y 390 to 420. Style 1 also reaches down to 510, into the Cancel button's
    // area from 503, but Cancel has already returned by then.
    if (std::abs(y - kStyle0Y) <= 30) {
      screen.workControlType = 0;
      PlayEffect(kSoundClick);
    } else if (std::abs(y - kStyle1Y) <= 60) {
      screen.workControlType = 1;
      PlayEffect(kSoundClick);
    }
  }
  return 0;
}

void ConfigSliderInput(ConfigScreen& screen, int leftFrames, int x, int y) {
  if (leftFrames == 0) {
    screen.draggingBgm = screen.draggingSe = false;
  } else {
    HoldOrDrop(screen.draggingBgm, screen.workBgmVolume, kMusicSliderY, x, y);
    HoldOrDrop(screen.draggingSe, screen.workSeVolume, kEffectSliderY, x, y);
    // Both ends of the range are reached before this limit: x 80 clamps to 0 and x 720 to 255. A
    // dropped knob keeps its last volume and can be grabbed again without a new press.
    if (x < 80 || x > 720) screen.draggingBgm = screen.draggingSe = false;
  }
  // The new volumes are heard while dragging; Cancel puts the old ones back.
  if (screen.draggingBgm) {
    // The grab offset is not kept, so the knob jumps to the pointer: volume 100 has its knob at
    // 344, and grabbing it at 354 gives 105.
    screen.workBgmVolume = SliderVolumeAt(x);
    ApplyMusicVolume(screen.workBgmVolume);
  }
  if (screen.draggingSe) {
    screen.workSeVolume = SliderVolumeAt(x);
    ApplyEffectVolume(screen.workSeVolume);
  }
}

int ConfigScene() {
  sceneId = kSceneConfig;
  ConfigScreen screen;
  LoadConfigImages(screen);
  screen.screenFade = 12;
  screen.workSeVolume = soundBank.seVolume;
  screen.workBgmVolume = soundBank.bgmVolume;
  // DrawConfig marks only styles 0 and 1, so another stored value shows no mark until one is
  // clicked. The entry copy below keeps the full int for Cancel.
  screen.workControlType = static_cast<unsigned char>(controlType);
  screen.workLanguage = gameLanguage;
  const ConfigValues entry{controlType, soundBank.seVolume, soundBank.bgmVolume};
  configScreen = &screen;
  ConfigHelpBegin();

  // The screen must be published before this, because the fade already runs whole frames that draw
  // it. If the window closes here, buttonState is still 0 and the cancel branch runs.
  bool open = RunFade(screen.screenFade, 0);
  while (open) {
    if (ProcessMessages() == -1) {
      open = false;
      break;
    }
    UpdateInput();
    const PointerState& pointer = *pointerState;
    const int help = ConfigHelpInput(pointer.leftFrames, pointer.rightFrames, pointer.x, pointer.y);
    if (help < 0) {
      open = false;
      break;
    }
    if (help > 0) continue;  // the assist page ran frames of its own; its last click is spent
    screen.buttonState = ConfigButtonHitTest(screen, pointer.leftFrames, pointer.rightFrames, pointer.x, pointer.y);
    ConfigSliderInput(screen, pointer.leftFrames, pointer.x, pointer.y);
    DrawCurrentScene();
    // Leaves after drawing, so the pressed button is seen; buttonState then stays set and keeps it
    // pressed through the fade.
    if (screen.buttonState > 0) break;
  }
  screen.screenFade = -12;
  if (open) RunFade(screen.screenFade, -1);

  // Tests buttonState rather than open, so closing the window during the fade after OK still
  // saves.
  ConfigHelpEnd(screen.buttonState == 1);
  if (screen.buttonState == 1) {
    SaveConfig(screen.workSeVolume, screen.workBgmVolume, screen.workControlType);
    ApplyEffectVolume(screen.workSeVolume);
    ApplyMusicVolume(screen.workBgmVolume);
    controlType = screen.workControlType;
    ApplyLanguageChoice(screen.workLanguage);
  } else {
    // Cancel, or the window was closed: the live changes of the sliders are undone.
    ApplyEffectVolume(entry.effectVolume);
    ApplyMusicVolume(entry.musicVolume);
    controlType = entry.controlType;
  }
  // Cleared before the images are deleted, so DrawConfig returns early instead of using them.
  configScreen = nullptr;
  DeleteConfigImages(screen);
  return 0;
}

void DrawConfig() {
  if (!configScreen) return;
  const ConfigScreen& screen = *configScreen;
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  DrawImage(0, 0, screen.backgroundImage, 0);
  DrawCentred(KnobX(screen.workSeVolume), kEffectSliderY, screen.leverImage);
  DrawCentred(KnobX(screen.workBgmVolume), kMusicSliderY, screen.leverImage);
  if (screen.workControlType == 0) DrawCentred(kMarkX, kStyle0Y, screen.typeMarkImage);
  if (screen.workControlType == 1) DrawCentred(kMarkX, kStyle1Y, screen.typeMarkImage);
  DrawLanguageChoice(screen.workLanguage);
  switch (screen.buttonState) {
    case -1: DrawCentred(kOkX, kButtonY, screen.buttonHighlightImage); break;
    case -2: DrawCentred(kCancelX, kButtonY, screen.buttonHighlightImage); break;
    case 1: DrawCentred(kOkX, kButtonY, screen.buttonPressedImage); break;
    case 2: DrawCentred(kCancelX, kButtonY, screen.buttonPressedImage); break;
    default: break;
  }
  DrawConfigHelp();
  // On entry the counter falls from 12, where 288 clamps to 255, to 0, where no veil is drawn.
  if (screen.screenFade > 0) DrawBlackVeil(ClampOpacity(24 * screen.screenFade));
  // On exit it rises from -12, where -13 clamps to 0, to -1, which gives 251. The sign alone tells
  // the two fades apart.
  if (screen.screenFade < 0) DrawBlackVeil(ClampOpacity(24 * screen.screenFade + 275));
  EndFrame();
}
