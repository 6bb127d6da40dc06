#pragma once
// Frame pacing at a fixed rate. Deadlines are scheduled by adding the period to the previous
// deadline, so that small sleep errors do not add up; a frame that is far too late resets the
// schedule instead of rushing through a burst of catch-up frames.

struct FramePacer {
  double period = 1.0 / 60.0;
  double maxLag = 4.0 / 60.0;  // later than this behind the schedule: start again from now
  double deadline = 0.0;
  bool started = false;
};

// Given the current time in seconds, returns how long to wait before presenting, and moves the
// schedule to the next frame.
double PacerNextWait(FramePacer& pacer, double now);

// Watches whether vertical sync really holds frames to about 60 per second. A display that is not
// at 60 Hz, or a driver that ignores the sync request, is detected and timer pacing takes over.
struct VsyncMonitor {
  int frames = 0;
  double windowStart = 0.0;
  bool started = false;
};

// Returns false once a run of frames showed presents returning clearly faster than a 60 Hz
// vertical sync would allow.
bool VsyncStillTrusted(VsyncMonitor& monitor, double now);
