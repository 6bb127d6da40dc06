#pragma once
// The key string the game's data archives are packed with. The game's --archive-key option
// overrides it at start-up; the masr packing tool uses it unless told otherwise.
inline constexpr char kGameArchiveKey[] = "Rivet";
