#pragma once
// Scene 5, the extra menu: a music room offering the tracks the player's progress has unlocked, the
// picture of the playing track, and the best score of each route.
#include "shell/sound_bank.h"

struct PointerState;

struct ExtraScreen {
  int backgroundImage = -1;
  int trackLabelImages[kMusicCount] = {-1, -1, -1, -1, -1};
  int noteImages[kMusicCount] = {-1, -1, -1, -1, -1};  // the track pictures
  int notesBackImage = -1;                             // behind the track pictures
  int trackHighlightImage = -1;
  int playingImage = -1;
  int backHighlightImage = -1;
  int hoveredTrack = -1;  // row under the pointer, -1 none
  bool backHover = false;
  int noteFade[kMusicCount] = {};  // 0..16 per track picture
  int notesBackAlpha = 0;          // 0..255
  int screenFade = 12;
  int trackCount = 1;
  int playingTrack = -1;  // the track started here, -1 none
};

// The screen while scene 5 runs, null otherwise; DrawExtra reads it.
extern ExtraScreen* extraScreen;

// Tracks offered for the furthest stage reached: the Opening at first, then Map and Stage, the
// Boss from stage 4 on, the Ending once the story has been finished.
int ExtraTrackCount(int maxProgress);
// One frame of input; 1 to leave the room, 0 to stay. Clicking a row plays its track from the
// beginning, clicking the playing row stops the music.
int ExtraInput(ExtraScreen& screen, const PointerState& pointer);
// One frame of the pictures' fades: the playing track's picture fades in over 16 frames, the others
// fade out, and the backdrop behind them follows over 15 frames.
void AdvanceNoteFades(ExtraScreen& screen);
void AdvanceNotesBackAlpha(ExtraScreen& screen);

// Runs the room until the back button or a right click (or the window closes); returns 0. The
// music chosen here keeps playing.
int ExtraScene();
void DrawExtra();
