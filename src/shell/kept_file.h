#pragma once
// A file the game keeps the player's progress or settings in (in the save folder), read at start-up
// and replaced as a whole on each save. One that is there but cannot be read is left alone for the
// rest of the run: it may be a good file the game may not read just now. The first failed save of
// a run is said on the terminal.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/local_files.h"

struct KeptFile {
  const char* name;            // the file's name in the save folder
  const char* lostOnFailure;   // what a failed save means for the player, for the message
  const char* insteadOfIt;     // what the run goes on with when the file cannot be read
  const char* notSaved;        // what is then not saved, for the message
  bool leftAlone = false;
  bool failureSaid = false;
};

// Reads the file for a new run; one that is there but cannot be read is said and left alone from
// now on.
LocalFileStatus ReadKeptFile(KeptFile& file, std::vector<unsigned char>& bytes, size_t maxBytes, std::string& reason);
// Replaces the file unless it is left alone; the first failure of the run is said. True when the
// file now holds the bytes.
bool WriteKeptFile(KeptFile& file, const std::vector<unsigned char>& bytes);
