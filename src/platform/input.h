#pragma once
// Pointer and keyboard state of the current frame, refreshed by ProcessMessages.
#include <string>
#include <vector>

// Bit 0 left, bit 1 right, bit 2 middle.
int GetPointerButtons();
// Pointer position in the game's 800 x 600 coordinates (outside the window it may lie outside that).
int GetPointerPosition(int* x, int* y);
// Fills 256 entries indexed by keyboard scan code (Esc 0x01, A 0x1E, Left arrow 0xCB, ...): 1 = down.
int GetKeyStates(char keys[256]);

// Scan codes of the game keys.
enum ScanCode {
  kScanEscape = 0x01,
  kScanW = 0x11,
  kScanSpace = 0x39,
  kScanA = 0x1E,
  kScanS = 0x1F,
  kScanD = 0x20,
  kScanUp = 0xC8,
  kScanLeft = 0xCB,
  kScanRight = 0xCD,
  kScanDown = 0xD0,
};

// The comments of the input log being played (empty without one), read when the logs are opened.
const std::vector<std::string>& PlayedLogComments();
// Swaps the Left and Right arrow keys as the keyboard is read, before a frame is recorded.
void SetArrowsSwapped(bool swapped);
// The scan code a key of the keyboard counts as: the arrows swapped or not.
int LaidOutScanCode(int scan, bool arrowsSwapped);

// Comment lines written at the top of the log being recorded (each starting with '#').
void SetRecordedLogHeader(const std::string& header);

// The key table of an input log's key bits (left, down, right, up, escape), each game key by its
// letter key.
void KeyTableFromBits(int keys, char table[256]);
