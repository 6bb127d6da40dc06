#pragma once
// A record of one frame's drawing as it reaches the renderer: the pictures it used (their pixels
// read back as 32-bit ARGB) and every clear, copy and rectangle in order, with the blending and
// colouring each was drawn with. The benchmarks draw the same picture from it with bare SDL, to
// see what the game's own drawing costs against the cheapest way to draw it.
#include <cstdint>
#include <vector>

struct RecordedPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;  // row by row, 0xAARRGGBB
};

enum RecordedCallKind { kRecordedClear = 0, kRecordedCopy = 1, kRecordedFill = 2, kRecordedOutline = 3 };

struct RecordedCall {
  RecordedCallKind kind = kRecordedClear;
  int picture = -1;               // copies: index into the pictures
  int source[4] = {0, 0, 0, 0};   // copies: x, y, w, h in the picture
  float target[4] = {0, 0, 0, 0}; // x, y, w, h on the canvas
  bool turned = false;            // drawn through the turning copy (with degrees and mirroring)
  double degrees = 0.0;
  bool mirrored = false;
  bool centred = false;           // copies: placed about the picture's centre, as sprites are
  bool blended = false;
  bool linear = false;            // copies: bilinear scaling
  uint8_t red = 255, green = 255, blue = 255, alpha = 255;  // copies: modulation; others: colour
};

struct RecordedFrame {
  std::vector<RecordedPicture> pictures;
  std::vector<RecordedCall> calls;
};

// Records the drawing from now on (an earlier record is dropped).
void StartDrawRecord();
// Ends the record and reads back the pixels of every picture it used.
RecordedFrame EndDrawRecord();
