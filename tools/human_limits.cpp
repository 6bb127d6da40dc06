#include "human_limits.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "human_model.h"

namespace {

// One button or key: when it went down and came up last, and the press starts of the window.
struct PressTrack {
  long downSince = -1;  // frame of the current press, -1 while up
  long upSince = -1000000;
};

// "left button released after 3 frames (at least 6)" and the like.
std::string Describe(const char* what, const char* rule, long value, const char* unit, const char* bound,
                     long limit) {
  char text[200];
  std::snprintf(text, sizeof text, "%s %s %ld %s (%s %ld)", what, rule, value, unit, bound, limit);
  return text;
}

}  // namespace

LimitBreak CheckHumanLimits(const std::vector<InputRun>& runs) {
  static const char* const kButtonNames[] = {"left button", "right button"};
  static const char* const kKeyNames[] = {"left key", "down key", "right key", "up key", "escape key"};
  PressTrack buttons[2], keys[5];
  std::deque<long> buttonStarts, keyStarts;  // press starts within the last window
  auto broke = [](long frame, std::string rule) { return LimitBreak{true, frame, std::move(rule)}; };

  // Only the first frame of a run can change anything; the rest of it only lets time pass.
  long frame = 1;
  const FrameInput* before = nullptr;
  for (const InputRun& run : runs) {
    if (run.count <= 0) continue;
    const FrameInput& now = run.input;
    if (before) {
      const double step = std::hypot(now.x - before->x, now.y - before->y);
      if (step > kHumanPointerStep + 1e-9) {
        return broke(frame, Describe("pointer", "moved", std::lround(step), "px in one frame", "at most", kHumanPointerStep));
      }
    }
    while (!buttonStarts.empty() && buttonStarts.front() <= frame - kHumanWindowFrames) buttonStarts.pop_front();
    while (!keyStarts.empty() && keyStarts.front() <= frame - kHumanWindowFrames) keyStarts.pop_front();

    // Buttons, then keys: the same rules with their own figures.
    struct Group {
      PressTrack* tracks;
      int count;
      int bits;
      const char* const* names;
      int minHold, minGap, perWindow;
      std::deque<long>* starts;
    };
    const Group groups[] = {{buttons, 2, now.buttons, kButtonNames, kHumanPressFrames, kHumanPressGap,
                             kHumanPressesPerWindow, &buttonStarts},
                            {keys, 5, now.keys, kKeyNames, kHumanKeyFrames, kHumanKeyGap, kHumanKeysPerWindow,
                             &keyStarts}};
    for (const Group& group : groups) {
      for (int b = 0; b < group.count; ++b) {
        PressTrack& track = group.tracks[b];
        const bool down = (group.bits >> b) & 1;
        if (down && track.downSince < 0) {
          if (frame - track.upSince < group.minGap) {
            return broke(frame, Describe(group.names[b], "pressed again after an up of", frame - track.upSince,
                                         "frames", "at least", group.minGap));
          }
          track.downSince = frame;
          group.starts->push_back(frame);
          if (static_cast<int>(group.starts->size()) > group.perWindow) {
            return broke(frame, Describe(group.names[b], "starts one of", static_cast<long>(group.starts->size()),
                                         "presses within 60 frames", "at most", group.perWindow));
          }
        } else if (!down && track.downSince >= 0) {
          if (frame - track.downSince < group.minHold) {
            return broke(frame, Describe(group.names[b], "released after", frame - track.downSince, "frames", "at least",
                                         group.minHold));
          }
          track.downSince = -1;
          track.upSince = frame;
        }
      }
    }
    before = &now;
    frame += static_cast<long>(run.count);
  }
  return {};
}
