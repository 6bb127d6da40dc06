#pragma once
// The data pack checked at start-up against the files the game's own loaders read: the long-lived
// pictures and sounds, the title's and every stage's pictures, the music and the dialogue. Only
// whether each file is there is asked (nothing is loaded), so the check costs little on every
// start.
#include <string>
#include <vector>

struct MissingData {
  std::vector<std::string> required;  // pictures and dialogue: screens would be black or empty
  std::vector<std::string> optional;  // sounds and music: the game plays on silently without them
};

MissingData FindMissingDataFiles();

// "a, b, c and 5 more": at most `shown` paths named, then how many more.
std::string NameSome(const std::vector<std::string>& paths, size_t shown);
