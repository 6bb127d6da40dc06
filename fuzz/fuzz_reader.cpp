// libFuzzer target over one reader of outside data, chosen by SUZUKUMO_FUZZ_READER at build time.
#include <cstddef>
#include <cstdint>

#include "reader_fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ReaderEntry entry = ReaderEntryNamed(SUZUKUMO_FUZZ_READER);
  return entry(data, size);
}
