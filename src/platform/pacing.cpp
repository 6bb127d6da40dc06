#include "platform/pacing.h"

double PacerNextWait(FramePacer& pacer, double now) {
  if (!pacer.started) {
    pacer.started = true;
    pacer.deadline = now + pacer.period;
    return 0.0;
  }
  const double wait = pacer.deadline - now;
  if (wait >= 0.0) {
    pacer.deadline += pacer.period;
    return wait;
  }
  if (-wait > pacer.maxLag) {
    pacer.deadline = now + pacer.period;
  } else {
    pacer.deadline += pacer.period;
  }
  return 0.0;
}

bool VsyncStillTrusted(VsyncMonitor& monitor, double now) {
  // Twenty frames find a fast display within a fraction of a second, and are long enough that a
  // driver running a frame or two ahead after a stall does not look like a missing sync.
  constexpr int kWindow = 20;
  if (!monitor.started) {
    monitor.started = true;
    monitor.windowStart = now;
    monitor.frames = 0;
    return true;
  }
  if (++monitor.frames < kWindow) return true;
  const double perFrame = (now - monitor.windowStart) / kWindow;
  monitor.frames = 0;
  monitor.windowStart = now;
  // 60 Hz is 16.7 ms a frame. Slower frames from heavy drawing are not the sync's fault, so only a
  // clearly fast rate counts.
  return perFrame >= 0.014;
}
