// The compressed block form of archives: the decoder on hand-made streams, damaged streams, and the
// packing tool's encoder through the decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "masr/block_encoder.h"
#include "platform/archive_block.h"
#include "platform/archive_format.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Block(uint32_t decodedSize, uint8_t keyCode, const Bytes& body) {
  Bytes block(kArchiveBlockHeaderSize + body.size());
  WriteLe32(block.data(), decodedSize);
  WriteLe32(block.data() + 4, static_cast<uint32_t>(block.size()));
  block[8] = keyCode;
  std::copy(body.begin(), body.end(), block.begin() + kArchiveBlockHeaderSize);
  return block;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `count` literal bytes that never equal 0xF0.
Bytes Literals(size_t count) {
  Bytes bytes(count);
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + i / 200) % 0xEF);
  return bytes;
}

Bytes Decode(const Bytes& block) {
  Bytes out = {0xEE};  // must be replaced
  EXPECT_TRUE(DecodeArchiveBlock(block.data(), block.size(), out));
  return out;
}

}  // namespace

TEST(ArchiveBlock, EachTokenForm) {
  struct Case {
    const char* what;
    uint8_t keyCode;
    Bytes body;
    std::string expected;
  };
  const Case cases[] = {
      {"literals only", 0xF0, Text("plain"), "plain"},
      {"escaped key code", 'A', {'A', 'A', 'b', 'A', 'A'}, "AbA"},
      // length (0 >> 3) + 4 = 4, one-byte distance 3: copies from 4 back
      {"one-byte distance", 0xF0, Join(Text("abcd"), {0xF0, 0x00, 0x03}), "abcdabcd"},
      // distance 1 with length 7: the copy reads bytes it has just written
      {"overlapping copy", 0xF0, Join(Text("ab"), {0xF0, 0x18, 0x01}), "ababababa"},
      {"run of one byte", 0xF0, Join(Text("z"), {0xF0, 0x08, 0x00}), "zzzzzz"},
      // code 9 is above the key code 5, so m = 8: length 5, one-byte distance 2 (3 back)
      {"code above the key code", 0x05, Join(Text("xyz"), {0x05, 0x09, 0x02}), "xyzxyzxy"},
      // m = 12: (12 >> 3) = 1, bit 2 set, so the length byte 1 adds 1 << 5: length 1 + 32 + 4 = 37
      {"long-length byte", 0xF0, Join(Text("q"), {0xF0, 0x0C, 0x01, 0x00}), std::string(38, 'q')},
  };
  for (const Case& c : cases) {
    const Bytes block = Block(static_cast<uint32_t>(c.expected.size()), c.keyCode, c.body);
    EXPECT_EQ(Decode(block), Text(c.expected)) << c.what;
  }
}

TEST(ArchiveBlock, TwoAndThreeByteDistances) {
  // 300 literals, then 6 bytes from 300 back: distance 299 in two bytes (m = 16 | 1).
  const Bytes near = Literals(300);
  Bytes expected = near;
  expected.insert(expected.end(), near.begin(), near.begin() + 6);
  EXPECT_EQ(Decode(Block(306, 0xF0, Join(near, {0xF0, 0x11, 0x2B, 0x01}))), expected);

  // 70000 literals, then 4 bytes from 70000 back: distance 69999 = 0x01116F in three bytes (m = 2).
  const Bytes far = Literals(70000);
  expected = far;
  expected.insert(expected.end(), far.begin(), far.begin() + 4);
  EXPECT_EQ(Decode(Block(70004, 0xF0, Join(far, {0xF0, 0x02, 0x6F, 0x11, 0x01}))), expected);
}

TEST(ArchiveBlock, DamagedStreamsAreRefused) {
  struct Case {
    const char* what;
    Bytes block;
  };
  Bytes wrongStoredSize = Block(4, 0xF0, Text("abcd"));
  WriteLe32(wrongStoredSize.data() + 4, 12);
  const Case cases[] = {
      {"shorter than its header", Bytes(8, 0)},
      {"stored size differs", wrongStoredSize},
      {"key code as the last byte", Block(2, 0xF0, {'a', 0xF0})},
      {"long-length byte missing", Block(40, 0xF0, {'a', 0xF0, 0x0C})},
      {"distance missing", Block(10, 0xF0, {'a', 0xF0, 0x01, 0x00})},
      {"match before the start", Block(6, 0xF0, {'a', 'b', 0xF0, 0x00, 0x02})},
      {"match from an empty output", Block(4, 0xF0, {0xF0, 0x00, 0x00})},
      {"four-byte distance width", Block(5, 0xF0, {'a', 0xF0, 0x03, 0x00, 0x00, 0x00, 0x00})},
      {"match past the decoded size", Block(4, 0xF0, {'a', 0xF0, 0x00, 0x00})},
      {"literal past the decoded size", Block(2, 0xF0, Text("abc"))},
      {"output short of the decoded size", Block(5, 0xF0, Text("abcd"))},
      {"decoded size no stream can reach", Block(0xFFFFFFFF, 0xF0, {'a', 0xF0, 0xFF, 0xFF, 0x00})},
  };
  for (const Case& c : cases) {
    Bytes out = {1, 2, 3};
    EXPECT_FALSE(DecodeArchiveBlock(c.block.data(), c.block.size(), out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

TEST(ArchiveBlock, EncoderOutputDecodesToTheInput) {
  std::mt19937 random(7);
  Bytes noise(5000);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
  Bytes everyValue;  // every byte value occurs, so the key code itself has to be escaped
  for (int round = 0; round < 40; ++round) {
    for (int value = 0; value < 256; ++value) everyValue.push_back(static_cast<uint8_t>(value));
  }
  Bytes farRepeat = noise;  // the same noise again 75000 bytes later: only a three-byte distance reaches
  for (int i = 0; i < 70000; ++i) farRepeat.push_back(static_cast<uint8_t>(random()));
  farRepeat.insert(farRepeat.end(), noise.begin(), noise.end());
  Bytes text;
  for (int i = 0; i < 300; ++i) {
    const std::string line = "line " + std::to_string(i % 17) + " of the story\r\n";
    text.insert(text.end(), line.begin(), line.end());
  }
  const struct {
    const char* what;
    Bytes data;
    size_t largestBlock;
  } inputs[] = {
      {"empty", {}, kArchiveBlockHeaderSize},
      {"noise", noise, SIZE_MAX},
      {"every byte value", everyValue, everyValue.size() / 10},
      {"far repeat", farRepeat, farRepeat.size() - 4000},
      {"long run", Bytes(100000, 0), 1000},
      {"text", text, text.size() / 4},
  };
  for (const auto& input : inputs) {
    const Bytes block = EncodeArchiveBlock(input.data.data(), input.data.size());
    Bytes out;
    ASSERT_TRUE(DecodeArchiveBlock(block.data(), block.size(), out)) << input.what;
    EXPECT_EQ(out, input.data) << input.what;
    EXPECT_LE(block.size(), input.largestBlock) << input.what;
  }
}
