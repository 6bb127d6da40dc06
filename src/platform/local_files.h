#pragma once
// The small files the game keeps in its working directory (the save file and the settings), read
// and written as raw bytes.
#include <string>
#include <vector>

// Whole-file read; false (and an empty buffer) when the file cannot be read.
bool ReadLocalFile(const std::string& path, std::vector<unsigned char>& bytes);
// Replaces the file as a whole: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the old one, so a crash or a full disk never leaves a
// half-written file. False when anything fails; the old file is then left as it was.
bool ReplaceLocalFile(const std::string& path, const std::vector<unsigned char>& bytes);
