// libFuzzer target over archive opening and reading.
#include <cstddef>
#include <cstdint>

#include "archive_fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ExerciseArchiveBytes(data, size); }
