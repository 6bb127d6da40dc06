#pragma once
// Compresses data into the block form that the archive reader decodes (platform/archive_block.h).
#include <cstddef>
#include <cstdint>
#include <vector>

// The whole block, 9-byte header included. The key code is the byte value that occurs least often.
std::vector<uint8_t> EncodeArchiveBlock(const uint8_t* data, size_t size);
