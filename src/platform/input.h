#pragma once
// Pointer and keyboard state of the current frame, refreshed by ProcessMessages.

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
  kScanA = 0x1E,
  kScanS = 0x1F,
  kScanD = 0x20,
  kScanUp = 0xC8,
  kScanLeft = 0xCB,
  kScanRight = 0xCD,
  kScanDown = 0xD0,
};

// The key table of an input log's key bits (left, down, right, up, escape), each game key by its
// letter key.
void KeyTableFromBits(int keys, char table[256]);
