// The music room: which tracks are offered, what a click does to the music, how the pictures of the
// tracks fade, and a whole visit driven by an input log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/extra_menu.h"
#include "platform/sound.h"
#include "shell/input_state.h"
#include "shell/save_data.h"
#include "shell/sound_bank.h"
#include "support/scene_run.h"
#include "support/sound_fixture.h"
#include "support/test_support.h"

namespace {

// The left channel of the next sample of the mix.
int NextSample() {
  short stereo[2] = {};
  MixSoundOutput(stereo, 1);
  return stereo[0];
}

TEST(ExtraMenu, TracksOfferedByProgress) {
  const int cases[][2] = {{-3, 1}, {0, 1}, {1, 3}, {3, 3}, {4, 4}, {32, 4}, {33, 5}, {40, 5}};
  for (const auto& c : cases) EXPECT_EQ(ExtraTrackCount(c[0]), c[1]) << c[0];
}

// Clicks on the rows with real (tiny) tracks and the menu click loaded.
class ExtraInputTest : public SoundFixture {
 protected:
  void SetUp() override {
    StartSound({{"dat/BGM/OP.wav", MonoWav(Ramp(1000, 1000))},
                {"dat/BGM/Map.wav", MonoWav(Ramp(2000, 1000))},
                {"dat/SE/ぽろろん.wav", MonoWav(std::vector<int16_t>(4000, 300))}},
               255);
  }
};

TEST_F(ExtraInputTest, RowsBackButtonAndRightClick) {
  struct Frame {
    int left, right, x, y;
    int result, hovered;
    bool backHover;
    int playing, music;  // playingTrack and the current music afterwards
    bool click;
  } frames[] = {
      {0, 0, 655, 155, 0, 0, false, -1, -1, false},   // over the Opening row
      {1, 0, 655, 235, 0, 1, false, 1, 1, false},     // Map starts, without a click sound
      {2, 0, 655, 235, 0, 1, false, 1, 1, false},     // held: nothing more
      {1, 0, 655, 315, 0, 2, false, 2, 2, false},     // Stage instead
      {1, 0, 530, 345, 0, 2, false, -1, -1, false},   // the playing row again, from its corner: silence
      {1, 0, 655, 395, 0, -1, false, -1, -1, false},  // Boss is locked: neither hovered nor played
      {1, 0, 529, 155, 0, -1, false, -1, -1, false},  // just left of the rows
      {1, 0, 780, 185, 0, 0, false, 0, 0, false},     // the Opening row's far corner
      {1, 0, 655, 186, 0, -1, false, 0, 0, false},    // between two rows
      {0, 0, 610, 520, 0, -1, true, 0, 0, false},     // over the back button's corner
      {2, 0, 690, 550, 0, -1, true, 0, 0, false},     // held: it stays
      {0, 0, 771, 550, 0, -1, false, 0, 0, false},
      {1, 0, 770, 580, 1, -1, true, 0, 0, false},     // back, without a click sound; the music goes on
      {0, 1, 100, 100, 1, -1, true, 0, 0, true},      // a right click anywhere leaves, with one
  };
  ExtraScreen screen;
  screen.trackCount = 3;
  for (const Frame& f : frames) {
    SCOPED_TRACE(testing::Message() << f.left << " " << f.right << " at " << f.x << "," << f.y);
    const PointerState pointer{f.left, f.right, f.x, f.y};
    EXPECT_EQ(ExtraInput(screen, pointer), f.result);
    EXPECT_EQ(screen.hoveredTrack, f.hovered);
    EXPECT_EQ(screen.backHover, f.backHover);
    EXPECT_EQ(screen.playingTrack, f.playing);
    EXPECT_EQ(soundBank.currentMusic, f.music);
    EXPECT_EQ(ClickPlayed(), f.click);
  }
}

TEST_F(ExtraInputTest, TheOpeningRowRestartsTheOpeningThatWasPlaying) {
  StartMusic(kMusicOpening);
  for (int i = 0; i < 50; ++i) NextSample();
  ExtraScreen screen;  // nothing counts as started here, whatever plays
  const PointerState click{1, 0, 655, 155};
  ExtraInput(screen, click);
  EXPECT_EQ(screen.playingTrack, kMusicOpening);
  EXPECT_EQ(NextSample(), 1000);  // from the beginning
  ExtraInput(screen, click);
  EXPECT_EQ(soundBank.currentMusic, -1);
  EXPECT_EQ(NextSample(), 0);
}

// Runs the frames of the pictures' fades as the room's drawing does.
void RunFades(ExtraScreen& screen, int frames) {
  for (int i = 0; i < frames; ++i) {
    AdvanceNoteFades(screen);
    AdvanceNotesBackAlpha(screen);
  }
}

TEST(ExtraMenu, TrackPicturesCrossFadeAndTheBackdropFollows) {
  ExtraScreen screen;
  screen.trackCount = 5;
  screen.playingTrack = 3;
  RunFades(screen, 1);
  EXPECT_EQ(screen.noteFade[3], 1);
  EXPECT_EQ(screen.notesBackAlpha, 17);
  RunFades(screen, 14);
  EXPECT_EQ(screen.noteFade[3], 15);
  EXPECT_EQ(screen.notesBackAlpha, 255);  // 15 frames
  RunFades(screen, 5);
  EXPECT_EQ(screen.noteFade[3], 16);
  screen.playingTrack = 0;  // switched: one picture fades out as the other fades in
  RunFades(screen, 6);
  EXPECT_EQ(screen.noteFade[3], 10);
  EXPECT_EQ(screen.noteFade[0], 6);
  EXPECT_EQ(screen.notesBackAlpha, 255);
  screen.playingTrack = -1;  // stopped
  RunFades(screen, 5);
  EXPECT_EQ(screen.noteFade[3], 5);
  EXPECT_EQ(screen.noteFade[0], 1);
  EXPECT_EQ(screen.notesBackAlpha, 255);
  RunFades(screen, 4);  // the last picture is gone in the first of these frames
  EXPECT_EQ(screen.noteFade[3], 1);
  EXPECT_EQ(screen.noteFade[0], 0);
  EXPECT_EQ(screen.notesBackAlpha, 255);
  RunFades(screen, 1);
  EXPECT_EQ(screen.noteFade[3], 0);
  EXPECT_EQ(screen.notesBackAlpha, 238);
  RunFades(screen, 14);
  EXPECT_EQ(screen.notesBackAlpha, 0);  // 15 frames after the last picture
  RunFades(screen, 1);
  EXPECT_EQ(screen.notesBackAlpha, 0);
}

TEST(ExtraMenuScene, TheTrackChosenKeepsPlayingAfterLeaving) {
  ScratchFolder folder;
  const int progress = maxProgress;
  maxProgress = 0;
  soundBank = SoundBank{};
  // After the fade-in: the Opening row, a right click, the 12 frames of the fade-out; a click on
  // the Opening row after that would stop it, but the room has been left.
  const std::string log =
      "12 655 155 0 0\n1 655 155 1 0\n1 300 300 2 0\n12 300 300 0 0\n1 655 155 1 0\n5 655 155 0 0\n";
  int music = -2;
  bool released = false;
  const int result = RunSceneHeadless(folder, log, [&] {
    const int r = ExtraScene();
    music = soundBank.currentMusic;
    released = extraScreen == nullptr;
    return r;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(music, kMusicOpening);
  EXPECT_TRUE(released);
  maxProgress = progress;
  soundBank = SoundBank{};
}

}  // namespace
