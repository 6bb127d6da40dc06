#pragma once
// Loads one data file through the loader the game would use for it and says how that went, for
// headless checks of a data pack (the --probe option).
#include <string>

// ".png": "image WxH"; ".wav", ".mp3", ".ogg": "sound"; anything else: "lines N" read as a script.
// "missing" when the loader fails.
std::string ProbeDataFile(const std::string& path);
