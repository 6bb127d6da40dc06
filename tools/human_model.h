#pragma once
// What a person's hands and eyes can do, in frames of 1/60 s and pixels of the 800 x 600 screen.
// Everything that claims "a person could play this" goes by these figures: the limits checker
// (human_limits) holds an input log to the motor limits, and the general player (human_player)
// produces its input through them, sees the world late and lands its pointer and presses with
// noise.
//
// Why these figures: a quick flick of a mouse covers a few hundred pixels in a tenth of a second,
// but a flick that must stop on a bar is slower, so 45 px a frame (2700 px/s) is an upper bound for
// aimed movement. A deliberate click lasts about 100 ms and clicks come no faster than a few a
// second when each must be aimed; keys can be tapped faster, but every tap is a choice made from
// what is on screen, and the screen is seen about 200 ms late (simple reaction time of a practised
// player). An aimed click spreads over a few pixels and a planned press over a few frames.

// Motor limits: the checker refuses a log that breaks one of these.
constexpr int kHumanPointerStep = 45;      // pixels the pointer moves at most from one frame to the next
constexpr int kHumanPressFrames = 6;       // a mouse button is held at least this long
constexpr int kHumanPressGap = 6;          // and stays up at least this long between two presses
constexpr int kHumanWindowFrames = 60;     // the window the rates below count in
constexpr int kHumanPressesPerWindow = 3;  // press starts of the mouse buttons (both together)
constexpr int kHumanKeyFrames = 3;         // a key is held at least this long
constexpr int kHumanKeyGap = 3;            // and stays up at least this long before it is pressed again
constexpr int kHumanKeysPerWindow = 6;     // key press starts (all keys together)

// Perception and execution: a log cannot show these, the player obeys them.
constexpr int kHumanReactionFrames = 12;       // a decision sees the world as it was this many frames ago
constexpr double kHumanPointerNoise = 4.0;     // pixels: standard deviation of where an aimed pointer lands, per axis
constexpr int kHumanTimingNoise = 2;           // frames: a press starts up to this much earlier or later than planned
