/*
 * Runs the music room: ExtraScene fills an ExtraScreen on its stack, publishes it through
 * extraScreen and loops over input and drawing until the player leaves. ExtraInput picks the
 * track, and playingTrack then drives both the row mark and the picture fades. DrawExtra is more
 * than a painter, since each call also advances those fades by one step, so their speed follows
 * the number of frames drawn.
 */
#include "frontend/extra_menu.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/images.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "shell/input_state.h"
#include "shell/save_data.h"
#include "shell/scene.h"
#include "shell/screen_frame.h"

ExtraScreen* extraScreen = nullptr;

namespace {

constexpr int kRowX = 655;
constexpr int kBackX = 690;
constexpr int kBackY = 550;
constexpr int kNotesX = 300;
constexpr int kNotesY = 300;

const char* const kTrackLabelFiles[kMusicCount] = {"MusicButton1OP.png", "MusicButton2Talk.png", "MusicButton3NML.png",
                                                   "MusicButton4BOSS.png", "MusicButton5END.png"};
const char* const kNoteFiles[kMusicCount] = {"Note1OP.png", "Note2Talk.png", "Notes3NML.png", "Note4Boss.png",
                                             "Notes5END.png"};

// Rows lie at y 155, 235, 315, 395 and 475. They accept 30 pixels either way, so there are dead
// gaps between them and the last ends at 505, above the back button's area from 520.
int RowY(int track) { return 80 * track + 155; }

// The joined string is a temporary that lives until the LoadImage call has returned, which keeps
// the c_str pointer valid for it.
int LoadExtraImage(const char* name) { return LoadImage((std::string("dat\\Image\\Extra\\") + name).c_str()); }

void LoadExtraImages(ExtraScreen& screen) {
  screen.backgroundImage = LoadExtraImage("Extra.png");
  for (int track = 0; track < kMusicCount; ++track) {
    screen.trackLabelImages[track] = LoadExtraImage(kTrackLabelFiles[track]);
    screen.noteImages[track] = LoadExtraImage(kNoteFiles[track]);
  }
  screen.notesBackImage = LoadExtraImage("nots.png");
  screen.trackHighlightImage = LoadExtraImage("MusicButtonOn.png");
  screen.playingImage = LoadExtraImage("MusicButtonPlaying.png");
  screen.backHighlightImage = LoadExtraImage("BackButtonOn.png");
}

void DeleteExtraImages(ExtraScreen& screen) {
  DeleteImage(screen.backgroundImage);
  for (int track = 0; track < kMusicCount; ++track) {
    DeleteImage(screen.trackLabelImages[track]);
    DeleteImage(screen.noteImages[track]);
  }
  for (int image : {screen.notesBackImage, screen.trackHighlightImage, screen.playingImage, screen.backHighlightImage}) {
    DeleteImage(image);
  }
}

// The best score of each route, right-aligned: route 0 alone until the story has been finished,
// then all four on a diagonal.
void DrawBestScores() {
  // The font has to be set before the loop, because the measured width that right-aligns each
  // score depends on it.
  SetFontSize(26);
  SetFontThickness(6);
  SetFontType(2);
  const int routes = maxProgress < kProgressAfterEnding ? 1 : 4;
  for (int route = 0; route < routes; ++route) {
    const int score = ShownScore(saveData.ranking[route][0].score);
    // The right edges run 370, 410, 450, 490 while y goes 195, 295, 395, 495, which makes the
    // diagonal.
    const int right = 370 + 40 * route;
    DrawFormattedText(right - MeasureFormattedText("%d", score), 195 + 100 * route, MakeColor(0, 0, 1), "%d", score);
  }
}

bool AnyNoteShown(const ExtraScreen& screen) {
  for (int track = 0; track < screen.trackCount; ++track) {
    if (screen.noteFade[track] > 0) return true;
  }
  return false;
}

}  // namespace

// There is no step with two tracks: progress 1 to 3 unlocks the second and third together. The
// result also bounds the loops over the per-track arrays, so it must not exceed kMusicCount.
int ExtraTrackCount(int progress) {
  if (progress <= 0) return 1;
  if (progress <= 3) return 3;
  if (progress < kProgressAfterEnding) return 4;
  return 5;
}

int ExtraInput(ExtraScreen& screen, const PointerState& pointer) {
  const int x = pointer.x;
  const int y = pointer.y;
  const bool leftPressed = pointer.leftFrames == 1;
  if (pointer.rightFrames == 1) {
    PlayEffect(kSoundClick);
    return 1;
  }
  screen.backHover = std::abs(x - kBackX) <= 80 && std::abs(y - kBackY) <= 30;
  if (screen.backHover && leftPressed) return 1;
  screen.hoveredTrack = -1;
  // Off the column of rows nothing is hovered, and -1 makes DrawExtra skip the highlight.
  if (std::abs(x - kRowX) > 125) return 0;
  for (int track = 0; track < screen.trackCount; ++track) {
    if (std::abs(y - RowY(track)) > 30) continue;
    screen.hoveredTrack = track;
    if (leftPressed) {
      // Stopped first, so even the track that is current restarts from its beginning.
      StopMusic();
      // Clicking the playing row ends with the music stopped and no current track, so its picture
      // fades out.
      if (track == screen.playingTrack) {
        screen.playingTrack = -1;
      } else {
        screen.playingTrack = track;
        StartMusic(track);
      }
    }
    // Rows do not overlap, so the first match is the only one.
    break;
  }
  return 0;
}

void AdvanceNoteFades(ExtraScreen& screen) {
  for (int track = 0; track < screen.trackCount; ++track) {
    int& fade = screen.noteFade[track];
    // On a change of track the old picture falls from 16 to 15 in the same frame as the new one
    // rises from 0 to 1, so they cross-fade.
    fade = track == screen.playingTrack ? std::min(fade + 1, 16) : std::max(fade - 1, 0);
  }
}

void AdvanceNotesBackAlpha(ExtraScreen& screen) {
  // Fifteen steps of 17 make exactly 255. During a change of track some picture is above 0 in
  // every frame, so the backdrop stays up and fades only once the last picture has gone.
  screen.notesBackAlpha = std::clamp(screen.notesBackAlpha + (AnyNoteShown(screen) ? 17 : -17), 0, 255);
}

int ExtraScene() {
  sceneId = kSceneExtra;
  ExtraScreen screen;
  LoadExtraImages(screen);
  screen.screenFade = 12;
  screen.trackCount = ExtraTrackCount(maxProgress);
  screen.playingTrack = -1;
  screen.hoveredTrack = -1;
  extraScreen = &screen;

  bool open = RunFade(screen.screenFade, 0);
  while (open) {
    if (ProcessMessages() == -1) {
      open = false;
      break;
    }
    UpdateInput();
    const bool leave = ExtraInput(screen, *pointerState) == 1;
    DrawCurrentScene();
    if (leave) break;
  }
  // Uses the same positive scale as the entry, run backwards from 0 to 12, so one veil formula in
  // DrawExtra serves both fades.
  if (open) RunFade(screen.screenFade, 12);

  // Cleared before the images go, so DrawExtra has nothing left to draw from.
  extraScreen = nullptr;
  DeleteExtraImages(screen);
  return 0;
}

void DrawExtra() {
  if (!extraScreen) return;
  ExtraScreen& screen = *extraScreen;
  SetDrawFilter(0);
  SetBlendMode(0, 0);
  DrawImage(0, 0, screen.backgroundImage, 0);
  for (int track = 0; track < screen.trackCount; ++track) DrawCentred(kRowX, RowY(track), screen.trackLabelImages[track]);
  DrawBestScores();

  // Runs before the pictures are drawn, while the backdrop steps after them: on a track's first
  // frame its picture shows at opacity 16 and the backdrop, still at 0, is skipped.
  AdvanceNoteFades(screen);
  if (screen.notesBackAlpha != 0) {
    SetBlendMode(1, screen.notesBackAlpha);
    DrawCentred(kNotesX, kNotesY, screen.notesBackImage);
  }
  for (int track = 0; track < screen.trackCount; ++track) {
    if (screen.noteFade[track] <= 0) continue;
    // A full fade of 16 would give 256, one above the largest opacity, hence the limit.
    SetBlendMode(1, std::min(16 * screen.noteFade[track], 255));
    DrawCentred(kNotesX, kNotesY, screen.noteImages[track]);
  }
  AdvanceNotesBackAlpha(screen);

  // Blending is switched off again so that the marks below are not drawn at the last picture's
  // opacity.
  SetBlendMode(0, 0);
  if (screen.hoveredTrack >= 0) DrawCentred(kRowX, RowY(screen.hoveredTrack), screen.trackHighlightImage);
  if (screen.playingTrack >= 0) DrawCentred(kRowX, RowY(screen.playingTrack), screen.playingImage);
  if (screen.backHover) DrawCentred(kBackX, kBackY, screen.backHighlightImage);
  if (screen.screenFade != 0) DrawBlackVeil(ClampOpacity(24 * screen.screenFade));
  EndFrame();
}
