#include <gtest/gtest.h>

#include "platform/pacing.h"

TEST(Pacing, DeadlinesAddThePeriodSoSleepErrorsDoNotAccumulate) {
  FramePacer pacer;
  const double period = 1.0 / 60.0;
  EXPECT_EQ(PacerNextWait(pacer, 10.0), 0.0);
  double now = 10.0;
  for (int frame = 1; frame <= 600; ++frame) {
    now += 0.004;                                  // the frame's own work
    now += PacerNextWait(pacer, now) + 0.0007;     // every sleep oversleeps a little
  }
  // Ten seconds of frames take ten seconds (plus at most one oversleep), not ten plus 600 errors.
  EXPECT_NEAR(now, 10.0 + 600 * period, 0.001);
}

TEST(Pacing, LateFramesCatchUpALittleAndVeryLateOnesRestartTheSchedule) {
  FramePacer pacer;
  const double period = 1.0 / 60.0;
  PacerNextWait(pacer, 0.0);
  // One frame late by two periods: the next ones do not wait until the schedule is met again.
  EXPECT_EQ(PacerNextWait(pacer, 3 * period), 0.0);
  EXPECT_EQ(PacerNextWait(pacer, 3 * period + 0.001), 0.0);
  EXPECT_EQ(PacerNextWait(pacer, 3 * period + 0.002), 0.0);
  EXPECT_NEAR(PacerNextWait(pacer, 3 * period + 0.003), period - 0.003, 1e-9);
  // A stall of a second: no burst of catch-up frames, the next frame waits a full period.
  EXPECT_EQ(PacerNextWait(pacer, 2.0), 0.0);
  EXPECT_NEAR(PacerNextWait(pacer, 2.0), period, 1e-9);
}

TEST(Pacing, VsyncThatReturnsTooFastIsNoLongerTrusted) {
  const struct {
    double interval;
    bool trusted;
  } cases[] = {{1.0 / 60.0, true}, {1.0 / 59.94, true}, {1.0 / 75.0, false}, {1.0 / 144.0, false},
               {0.0005, false}, {0.05, true}};
  for (const auto& c : cases) {
    VsyncMonitor monitor;
    bool trusted = true;
    for (int frame = 0; frame <= 120; ++frame) trusted = VsyncStillTrusted(monitor, frame * c.interval) && trusted;
    EXPECT_EQ(trusted, c.trusted) << c.interval;
  }
}

TEST(Pacing, AStallWithTwoQueuedFramesKeepsVsyncTrusted) {
  VsyncMonitor monitor;
  const double period = 1.0 / 60.0;
  double now = 0.0;
  bool trusted = true;
  for (int frame = 0; frame < 200; ++frame) {
    if (frame == 50) now += 0.1;                      // a slow frame
    const bool queued = frame == 51 || frame == 52;   // the driver lets two frames through at once
    now += queued ? 0.0005 : period;
    trusted = VsyncStillTrusted(monitor, now) && trusted;
  }
  EXPECT_TRUE(trusted);
}
