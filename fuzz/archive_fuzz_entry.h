#pragma once
// The one function the archive fuzzer and the corpus replay both feed: the bytes as a compressed
// block, then as a whole archive that is opened, walked, searched and read.
#include <cstddef>
#include <cstdint>

int ExerciseArchiveBytes(const uint8_t* data, size_t size);
