#pragma once
// Each stage's busiest moment (the play frame after which the most actors are alive), set up the
// way play sets it up so that it can be drawn: what the benchmark draws and what the suite checks
// pixel for pixel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_log.h"

struct StageState;

// The play frames of the heroine's replay of the stage in `replays` (areaA-stageS.log); empty when
// it cannot be read.
std::vector<FrameInput> HeroinePlayFrames(const std::string& replays, int area, int stage);
// The number of play frames after which the most actors are alive (the first such frame).
size_t BusiestFrame(int area, int stage, const std::vector<FrameInput>& frames);

// The platform started headless on the data pack in `packData` (its folder holds dat/), drawing
// every frame, or in a window when `window`; false when it cannot start. Once per process.
bool StartDrawingPlatform(const std::string& packData, bool window);

// The stage set up as play sets it up (pictures, no veil, the talk window closed) and played for
// `count` frames with their input through the platform's input records.
StageState* StageAfterFrames(int area, int stage, const std::vector<FrameInput>& frames, size_t count);
void EndDrawnStage(StageState* stage);

// Draws the current scene as the game's frame does and returns its pixels (0xAARRGGBB, 800 x 600);
// empty when they cannot be read.
std::vector<uint32_t> DrawnFramePixels();
// FNV-1a of the pixels' colour (the alpha byte is left out: the canvas is opaque).
uint64_t PixelHash(const std::vector<uint32_t>& pixels);
