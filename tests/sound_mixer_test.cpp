// Mixer core, sound file decoding and the sound calls: volume law, sample-exact intro/loop joins, buffers
// taken in turn, stop, saturation, invalid handles and broken files.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/sound.h"

namespace {

// Stereo ramp: left = start + i * step, right = -left, so a swapped or shifted channel shows.
std::vector<int16_t> Ramp(size_t frames, int start, int step = 1) {
  std::vector<int16_t> samples;
  for (size_t i = 0; i < frames; ++i) {
    const int value = start + static_cast<int>(i) * step;
    samples.push_back(static_cast<int16_t>(value));
    samples.push_back(static_cast<int16_t>(-value));
  }
  return samples;
}

std::vector<int16_t> Constant(size_t frames, int value) { return Ramp(frames, value, 0); }

// Mixes `frames` frames, `chunk` frames per call, as a device asking for small buffers would.
std::vector<int16_t> MixChunks(Mixer& mixer, size_t frames, size_t chunk) {
  std::vector<int16_t> out(frames * 2);
  for (size_t at = 0; at < frames; at += chunk) {
    MixerMix(mixer, out.data() + at * 2, std::min(chunk, frames - at));
  }
  return out;
}

std::vector<int16_t> Concat(std::initializer_list<const std::vector<int16_t>*> parts) {
  std::vector<int16_t> all;
  for (const auto* part : parts) all.insert(all.end(), part->begin(), part->end());
  return all;
}

// Left channel of frame i.
int Left(const std::vector<int16_t>& samples, size_t frame) { return samples[frame * 2]; }

// A RIFF WAVE file. `raw` holds the sample values as stored (8-bit unsigned or 16-bit signed).
// Appends the little-endian fields and four-letter tags of a RIFF file.
struct RiffWriter {
  std::vector<unsigned char>& out;
  void Put32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  }
  void Put16(uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  }
  void Tag(const char* t) { out.insert(out.end(), t, t + 4); }
};

std::vector<unsigned char> MakeWav(int channels, int bits, int rate, const std::vector<int>& raw,
                                   bool extraChunk = false) {
  std::vector<unsigned char> out;
  RiffWriter w{out};
  const uint32_t bytes = static_cast<uint32_t>(raw.size() * static_cast<size_t>(bits / 8));
  w.Tag("RIFF");
  w.Put32(0);  // fixed below
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.Put32(16);
  w.Put16(1);
  w.Put16(static_cast<uint32_t>(channels));
  w.Put32(static_cast<uint32_t>(rate));
  w.Put32(static_cast<uint32_t>(rate * channels * bits / 8));
  w.Put16(static_cast<uint32_t>(channels * bits / 8));
  w.Put16(static_cast<uint32_t>(bits));
  if (extraChunk) {  // an odd-sized chunk the reader must skip with its pad byte
    w.Tag("LIST");
    w.Put32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0});
  }
  w.Tag("data");
  w.Put32(bytes);
  for (int v : raw) {
    if (bits == 8) {
      out.push_back(static_cast<unsigned char>(v));
    } else {
      w.Put16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
  }
  const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<unsigned char>(riff >> (8 * i));
  return out;
}

std::vector<int> Raw16(const std::vector<int16_t>& samples) { return {samples.begin(), samples.end()}; }

// ---------------------------------------------------------------------------------------------
// Volume law

TEST(SoundVolume, AmplitudeFollowsTheDecibelLawAndClamps) {
  const struct {
    int volume;
    double amplitude;
  } cases[] = {{255, 1.0},        {191, 0.8654592}, {128, 0.7084919}, {64, 0.5009794},
               {1, 0.0626224},    {0, 0.0},         {-40, 0.0},       {256, 1.0},
               {100000, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_NEAR(VolumeAmplitude(c.volume), c.amplitude, 1e-6);

    // The same level reaches the output of a sounding voice.
    Mixer mixer;
    const int h = MixerAddSound(mixer, {}, Constant(8, 20000), 1);
    ASSERT_TRUE(MixerSetVolume(mixer, h, c.volume));
    MixerPlay(mixer, h, false, true);
    const std::vector<int16_t> out = MixChunks(mixer, 4, 4);
    EXPECT_NEAR(out[0], 20000 * c.amplitude, 1.0);
    EXPECT_NEAR(out[1], -20000 * c.amplitude, 1.0);
  }
}

TEST(SoundMixer, VolumeChangeReachesVoicesAlreadyPlaying) {
  Mixer mixer;
  const int h = MixerAddSound(mixer, {}, Constant(100, 10000), 2);
  MixerPlay(mixer, h, false, true);
  MixChunks(mixer, 10, 10);
  MixerPlay(mixer, h, false, true);  // second buffer
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 20000);
  MixerSetVolume(mixer, h, 64);
  EXPECT_NEAR(Left(MixChunks(mixer, 1, 1), 0), 20000 * 0.5009794, 1.0);
  MixerSetVolume(mixer, h, 0);
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 0);
  EXPECT_TRUE(MixerIsPlaying(mixer, h));  // silent, not stopped
}

// ---------------------------------------------------------------------------------------------
// Intro and loop

TEST(SoundMixer, LoopedPlayJoinsIntroAndLoopSampleExact) {
  const std::vector<int16_t> intro = Ramp(50, 1);
  const std::vector<int16_t> loop = Ramp(23, 1000, 3);
  const std::vector<int16_t> expected = Concat({&intro, &loop, &loop, &loop, &loop, &loop, &loop});
  const size_t frames = expected.size() / 2;
  // Chunk sizes that end exactly on the joins and ones that straddle them.
  for (size_t chunk : {size_t{1}, size_t{7}, size_t{23}, size_t{50}, frames}) {
    SCOPED_TRACE(chunk);
    Mixer mixer;
    const int h = MixerAddSound(mixer, intro, loop, 1);
    ASSERT_TRUE(MixerPlay(mixer, h, true, true).started);
    EXPECT_EQ(MixChunks(mixer, frames, chunk), expected);
    EXPECT_TRUE(MixerIsPlaying(mixer, h));
  }
}

TEST(SoundMixer, LoopedPlainSoundWrapsSampleExact) {
  const std::vector<int16_t> body = Ramp(10, -5, 7);
  Mixer mixer;
  const int h = MixerAddSound(mixer, {}, body, 3);
  MixerPlay(mixer, h, true, false);
  EXPECT_EQ(MixChunks(mixer, 30, 4), Concat({&body, &body, &body}));
}

TEST(SoundMixer, OncePlayOfLoopingSoundGivesIntroThenOnePassOfLoop) {
  const std::vector<int16_t> intro = Ramp(12, 1);
  const std::vector<int16_t> loop = Ramp(5, 500);
  Mixer mixer;
  const int h = MixerAddSound(mixer, intro, loop, 1);
  MixerPlay(mixer, h, false, true);
  const std::vector<int16_t> first = MixChunks(mixer, 16, 16);
  EXPECT_TRUE(MixerIsPlaying(mixer, h));  // one frame of the loop still to come
  const std::vector<int16_t> last = MixChunks(mixer, 1, 1);
  EXPECT_FALSE(MixerIsPlaying(mixer, h));  // ends with its last frame, not one mix later
  const std::vector<int16_t> tail = MixChunks(mixer, 3, 3);
  const std::vector<int16_t> silence(6, 0);
  EXPECT_EQ(Concat({&first, &last, &tail}), Concat({&intro, &loop, &silence}));
}

TEST(SoundMixer, EmptySoundEndsAtOnce) {
  Mixer mixer;
  const int looped = MixerAddSound(mixer, {}, {}, 1);
  const int introOnly = MixerAddSound(mixer, Ramp(3, 1), {}, 1);
  MixerPlay(mixer, looped, true, true);
  EXPECT_FALSE(MixerIsPlaying(mixer, looped));
  MixerPlay(mixer, introOnly, true, true);
  EXPECT_EQ(Left(MixChunks(mixer, 4, 4), 2), 3);
  EXPECT_FALSE(MixerIsPlaying(mixer, introOnly));
}

// ---------------------------------------------------------------------------------------------
// Buffers, restart, stop, saturation

TEST(SoundMixer, PlaysTakeTheBuffersInTurnAndRestartOnlyWhenAsked) {
  // A ramp 1, 2, 3, ... shows where in the sound each buffer is.
  Mixer mixer;
  const int h = MixerAddSound(mixer, {}, Ramp(1000, 1), 2);

  EXPECT_EQ(MixerPlay(mixer, h, false, false).voice, 0u);  // t = 0
  MixChunks(mixer, 10, 10);
  EXPECT_EQ(MixerPlay(mixer, h, false, false).voice, 1u);  // t = 10
  MixChunks(mixer, 10, 10);
  // t = 20: buffer 0 at frame 20, buffer 1 at frame 10.
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 21 + 11);

  // Both busy: plays without restart leave them alone, and the turn still moves on.
  MixPlay busy = MixerPlay(mixer, h, false, false);
  EXPECT_FALSE(busy.started);
  EXPECT_EQ(busy.voice, 0u);
  busy = MixerPlay(mixer, h, false, false);
  EXPECT_FALSE(busy.started);
  EXPECT_EQ(busy.voice, 1u);
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 22 + 12);

  // Restart takes buffer 0 back to its first frame; buffer 1 goes on.
  const MixPlay again = MixerPlay(mixer, h, false, true);
  EXPECT_TRUE(again.started);
  EXPECT_EQ(again.voice, 0u);
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 1 + 13);

  // A buffer that has finished is taken again without restart.
  Mixer shortMixer;
  const int s = MixerAddSound(shortMixer, {}, Ramp(4, 1), 1);
  MixerPlay(shortMixer, s, false, false);
  MixChunks(shortMixer, 6, 6);
  EXPECT_FALSE(MixerIsPlaying(shortMixer, s));
  EXPECT_TRUE(MixerPlay(shortMixer, s, false, false).started);
  EXPECT_EQ(Left(MixChunks(shortMixer, 1, 1), 0), 1);
}

TEST(SoundMixer, StopSilencesEveryBufferOfThatSoundOnly) {
  Mixer mixer;
  const int a = MixerAddSound(mixer, {}, Ramp(100, 1000), 3);
  const int b = MixerAddSound(mixer, Constant(5, 7), Constant(5, 7), 1);
  for (int i = 0; i < 3; ++i) MixerPlay(mixer, a, i == 2, false);
  MixerPlay(mixer, b, true, false);
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 3007);
  EXPECT_TRUE(MixerStop(mixer, a));
  EXPECT_FALSE(MixerIsPlaying(mixer, a));
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 7);
  // A new play after a stop starts from the beginning.
  MixerPlay(mixer, a, false, false);
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 1000 + 7);
}

TEST(SoundMixer, SumsSaturateInsteadOfWrapping) {
  const struct {
    std::vector<int> voices;
    int left;
  } cases[] = {
      {{30000, 30000}, 32767},   {{-30000, -30000}, -32768}, {{32767, 32767, 32767}, 32767},
      {{32767, -32767, 5}, 5},   {{20000, 12767}, 32767},    {{-20000, -12768}, -32768},
      {{30000, 30000, -30000}, 30000},  // the sum is clamped, not each step
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    Mixer mixer;
    int sum = 0;
    for (int v : c.voices) {
      MixerPlay(mixer, MixerAddSound(mixer, {}, Constant(4, v), 1), false, false);
      sum += v;
    }
    const std::vector<int16_t> out = MixChunks(mixer, 2, 2);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], std::clamp(-sum, -32768, 32767));  // the right channel holds -v
  }
}

TEST(SoundMixer, InvalidHandlesChangeNothing) {
  Mixer mixer;
  const int live = MixerAddSound(mixer, {}, Constant(50, 100), 1);
  const int removedHandle = MixerAddSound(mixer, {}, Constant(50, 100), 1);
  MixSound removed;
  ASSERT_TRUE(MixerRemove(mixer, removedHandle, removed));
  MixerPlay(mixer, live, true, false);
  const int fresh = MixerAddSound(mixer, {}, Constant(5, 1), 1);
  EXPECT_NE(fresh, removedHandle);  // handles are not reused

  for (int h : {0, -1, removedHandle, 9999}) {
    SCOPED_TRACE(h);
    EXPECT_FALSE(MixerPlay(mixer, h, true, true).valid);
    EXPECT_FALSE(MixerStop(mixer, h));
    EXPECT_FALSE(MixerIsPlaying(mixer, h));
    EXPECT_FALSE(MixerSetVolume(mixer, h, 0));
    EXPECT_FALSE(MixerRemove(mixer, h, removed));
  }
  EXPECT_EQ(Left(MixChunks(mixer, 1, 1), 0), 100);
  EXPECT_TRUE(MixerIsPlaying(mixer, live));
}

// ---------------------------------------------------------------------------------------------
// Broken WAV files

// Damages a valid 16-bit mono file of 4 samples (fmt at 12, data header at 36, samples at 44).
std::vector<std::vector<unsigned char>> BrokenWavs() {
  const std::vector<unsigned char> good = MakeWav(1, 16, 44100, {1, 2, 3, 4});
  std::vector<std::vector<unsigned char>> broken;
  broken.push_back({'R', 'I', 'F', 'F', 0, 0});                   // header cut short
  broken.push_back({good.begin(), good.begin() + 30});            // cut inside the fmt chunk
  broken.push_back({good.begin(), good.begin() + 12});            // no chunks at all
  auto noFmt = good;
  noFmt[12] = 'x';  // the fmt chunk renamed: data comes without a format
  broken.push_back(noFmt);
  auto zeroChannels = good;
  zeroChannels[22] = 0;
  broken.push_back(zeroChannels);
  auto badAlign = good;
  badAlign[32] = 3;  // block align that does not match channels x bytes
  broken.push_back(badAlign);
  auto hugeChunk = good;
  hugeChunk[16] = 0xFF, hugeChunk[17] = 0xFF, hugeChunk[18] = 0xFF, hugeChunk[19] = 0x7F;
  broken.push_back(hugeChunk);
  auto zeroRate = good;
  for (size_t i = 24; i < 28; ++i) zeroRate[i] = 0;
  broken.push_back(zeroRate);
  return broken;
}

// ---------------------------------------------------------------------------------------------
// The sound calls, headless, with files written to a scratch data folder

class SoundCalls : public testing::Test {
 protected:
  void SetUp() override {
    savedRoot = GetDataRoot();
    std::string pattern = (std::filesystem::temp_directory_path() / "suzukumo-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    std::filesystem::create_directories(root / "dat" / "SE");
    SetDataRoot(root.string());
    ASSERT_EQ(SoundSystemInit(false), 0);
  }
  void TearDown() override {
    SoundSystemEnd();
    SetDataRoot(savedRoot);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  // Writes dat/SE/<name> and gives its game path.
  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::ofstream(root / "dat" / "SE" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return "dat\\SE\\" + name;
  }
  std::vector<int16_t> Pull(size_t frames, size_t chunk) {
    std::vector<int16_t> out(frames * 2);
    for (size_t at = 0; at < frames; at += chunk) {
      EXPECT_EQ(MixSoundOutput(out.data() + at * 2, static_cast<int>(std::min(chunk, frames - at))), 0);
    }
    return out;
  }

  std::string savedRoot;
  std::filesystem::path root;
};

TEST_F(SoundCalls, LoopingFilesPlayIntroThenLoopWithoutGap) {
  const std::vector<int16_t> intro = Ramp(300, 1);
  const std::vector<int16_t> loop = Ramp(170, 2000, 5);
  const int h = LoadLoopingSound(Write("intro.wav", MakeWav(2, 16, 44100, Raw16(intro))).c_str(),
                                 Write("loop.wav", MakeWav(2, 16, 44100, Raw16(loop))).c_str());
  ASSERT_GT(h, 0);

  ASSERT_EQ(PlaySound(h, 3, 1), 0);
  EXPECT_EQ(Pull(300 + 170 * 3, 64), Concat({&intro, &loop, &loop, &loop}));

  // Background play: intro, the loop once, then the sound ends.
  ASSERT_EQ(PlaySound(h, 1, 1), 0);
  const std::vector<int16_t> silence(2 * 30, 0);
  EXPECT_EQ(Pull(300 + 170 + 30, 100), Concat({&intro, &loop, &silence}));
  EXPECT_EQ(IsSoundPlaying(h), 0);
}

// The web page's music is IMA ADPCM, whose last block runs past the sound's end: the "fact" chunk's
// length is what is played, so an intro joins its loop with no gap.
TEST_F(SoundCalls, CompressedIntroEndsWhereItsFactChunkSays) {
  std::vector<unsigned char> intro;
  RiffWriter w{intro};
  constexpr uint32_t kBlock = 256, kBlockFrames = 505, kFrames = 10;
  w.Tag("RIFF");
  w.Put32(4 + 28 + 12 + 8 + kBlock);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.Put32(20);
  w.Put16(0x11);  // IMA ADPCM, mono, 44100 Hz, 4 bits
  w.Put16(1);
  w.Put32(44100);
  w.Put32(44100 * kBlock / kBlockFrames);
  w.Put16(kBlock);
  w.Put16(4);
  w.Put16(2);
  w.Put16(kBlockFrames);
  w.Tag("fact");
  w.Put32(4);
  w.Put32(kFrames);
  w.Tag("data");
  w.Put32(kBlock);
  intro.resize(intro.size() + kBlock, 0);  // one block of silence: first sample 0, step 0, no change
  const std::vector<int16_t> loop = Ramp(170, 2000, 5);
  const int h = LoadLoopingSound(Write("intro.wav", intro).c_str(),
                                 Write("loop.wav", MakeWav(2, 16, 44100, Raw16(loop))).c_str());
  ASSERT_GT(h, 0);
  ASSERT_EQ(PlaySound(h, 3, 1), 0);
  const std::vector<int16_t> silence(2 * kFrames, 0);
  EXPECT_EQ(Pull(kFrames + 170, 64), Concat({&silence, &loop}));
  // A PCM file cut short still plays as far as it goes (the fact chunk's rule is for the files that have one).
  const std::vector<unsigned char> whole = MakeWav(2, 16, 44100, {1, 2, 3, 4, 5, 6});
  EXPECT_GT(LoadSound(Write("cut.wav", {whole.begin(), whole.end() - 3}).c_str(), 1), 0);
}

TEST_F(SoundCalls, PcmLayoutsDecodeExactly) {
  const struct {
    const char* name;
    int channels;
    int bits;
    std::vector<int> raw;
    std::vector<int16_t> samples;
    bool extraChunk;
  } cases[] = {
      {"8-bit mono", 1, 8, {128, 255, 0}, {0, 0, 127 * 256, 127 * 256, -32768, -32768}, false},
      {"8-bit stereo", 2, 8, {129, 127, 128, 200}, {256, -256, 0, 72 * 256}, true},
      {"16-bit mono", 1, 16, {-32768, 32767, 5}, {-32768, -32768, 32767, 32767, 5, 5}, false},
      {"16-bit stereo", 2, 16, {1, -2, 300, -400}, {1, -2, 300, -400}, true},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int h = LoadSound(Write("layout" + std::to_string(index++) + ".wav",
                                  MakeWav(c.channels, c.bits, 44100, c.raw, c.extraChunk)).c_str(), 1);
    ASSERT_GT(h, 0);
    ASSERT_EQ(PlaySound(h, 1, 1), 0);
    const size_t frames = c.samples.size() / 2;
    std::vector<int16_t> expected = c.samples;
    expected.resize(expected.size() + 8, 0);  // then silence: nothing more was decoded
    const std::vector<int16_t> out = Pull(frames + 4, 64);
    // 16-bit stereo is the mixer's format and comes through untouched; the library converts the
    // other layouts through floating point, which may land one step off.
    const int step = c.channels == 2 && c.bits == 16 ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], step) << i;
    DeleteSound(h);
  }
}

TEST_F(SoundCalls, OtherEncodingsAndRatesComeOutAtTheMixRate) {
  // 32-bit float samples, which the game's own files never use but the library reads.
  std::vector<unsigned char> floats = MakeWav(1, 16, 44100, std::vector<int>(200, 0));
  floats[20] = 3;  // IEEE float
  floats[34] = 32;
  floats[32] = 4;
  for (int k : {28, 29, 30, 31}) floats[static_cast<size_t>(k)] = 0;
  const uint32_t byteRate = 44100 * 4;
  for (int i = 0; i < 4; ++i) floats[28 + static_cast<size_t>(i)] = static_cast<unsigned char>(byteRate >> (8 * i));
  const float half = 0.5f;
  unsigned char bits[4];
  std::memcpy(bits, &half, 4);
  for (size_t at = 44; at + 4 <= floats.size(); at += 4) std::memcpy(&floats[at], bits, 4);
  const int f = LoadSound(Write("float.wav", floats).c_str(), 1);
  ASSERT_GT(f, 0);
  PlaySound(f, 1, 1);
  EXPECT_NEAR(Left(Pull(10, 10), 5), 16384, 2);
  StopSound(f);

  // A 22050 Hz file lasts as long at 44100 Hz: twice the frames, the same level inside.
  const int slow = LoadSound(Write("slow.wav", MakeWav(1, 16, 22050, std::vector<int>(441, 1200))).c_str(), 1);
  ASSERT_GT(slow, 0);
  PlaySound(slow, 1, 1);
  const std::vector<int16_t> out = Pull(1000, 100);
  EXPECT_NEAR(Left(out, 400), 1200, 4);
  size_t sounding = 0;
  for (size_t frame = 0; frame < 1000; ++frame) sounding += Left(out, frame) != 0 ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(sounding), 882.0, 8.0);
}

TEST_F(SoundCalls, DamagedWaveHeadersCannotAskForGigabytes) {
  // A data chunk that claims 2 GiB in a file of a few bytes (also in a file that starts at "WAVE"
  // with no RIFF header, which the library takes too), and a rate of 1 Hz that would convert 8000
  // samples into 1.4 GB of output.
  std::vector<unsigned char> claims = MakeWav(2, 16, 44100, {1, 2, 3, 4});
  claims[40] = 0x00, claims[41] = 0x08, claims[42] = 0x00, claims[43] = 0x80;
  const std::string claimsPath = Write("claims.wav", claims);
  const std::string bareClaimsPath = Write("bare.wav", std::vector<unsigned char>(claims.begin() + 8, claims.end()));
  const std::string slowPath = Write("slow.wav", MakeWav(1, 8, 1, std::vector<int>(8000, 200)));
  // The address space is held to a little more than the process uses now, so that a load that
  // tries to allocate what the header asks for fails instead of passing unnoticed.
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  rlimit previous{};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &previous), 0);
  const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit held{std::min<rlim_t>(used + (rlim_t{768} << 20), previous.rlim_max), previous.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_AS, &held), 0);
  const int claimed = LoadSound(claimsPath.c_str(), 1);
  const int bareClaimed = LoadSound(bareClaimsPath.c_str(), 1);
  const int slow = LoadSound(slowPath.c_str(), 1);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &previous), 0);
  // What the files hold is played; the impossible rate is refused.
  for (const int sound : {claimed, bareClaimed}) {
    ASSERT_GT(sound, 0);
    PlaySound(sound, 1, 1);
    EXPECT_EQ(Pull(3, 3), (std::vector<int16_t>{1, 2, 3, 4, 0, 0}));
  }
  EXPECT_EQ(slow, -1);
}

TEST_F(SoundCalls, BlockingPlayReturnsAtOnceWithoutDevice) {
  const int h = LoadSound(Write("d.wav", MakeWav(1, 8, 11025, std::vector<int>(11025, 200))).c_str(), 1);
  ASSERT_GT(h, 0);
  EXPECT_EQ(PlaySound(h, 0, 1), 0);  // one second of sound, no device: no wait
  EXPECT_EQ(IsSoundPlaying(h), 1);
  Pull(44100, 4410);
  EXPECT_EQ(IsSoundPlaying(h), 0);
}

TEST_F(SoundCalls, VolumeIsClampedAndAppliesToTheSound) {
  const int h = LoadSound(Write("dc.wav", MakeWav(1, 16, 44100, std::vector<int>(1000, 20000))).c_str(), 2);
  ASSERT_GT(h, 0);
  PlaySound(h, 1, 1);
  const struct {
    int volume;
    int left;
  } cases[] = {{255, 20000}, {1000, 20000}, {128, 14170}, {0, 0}, {-3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    EXPECT_EQ(SetSoundVolume(c.volume, h), 0);
    EXPECT_NEAR(Left(Pull(1, 1), 0), c.left, 1);
  }
}

TEST_F(SoundCalls, InvalidHandlesAreIgnored) {
  const int live = LoadSound(Write("l.wav", MakeWav(1, 16, 44100, std::vector<int>(100, 50))).c_str(), 1);
  const int gone = LoadSound(Write("g.wav", MakeWav(1, 16, 44100, {1, 2})).c_str(), 1);
  ASSERT_GT(live, 0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(DeleteSound(gone), 0);
  PlaySound(live, 3, 0);
  for (int h : {-1, 0, gone, live + 1000}) {
    SCOPED_TRACE(h);
    for (int type : {0, 1, 3}) EXPECT_EQ(PlaySound(h, type, 1), -1);
    EXPECT_EQ(StopSound(h), -1);
    EXPECT_EQ(IsSoundPlaying(h), 0);
    EXPECT_EQ(SetSoundVolume(10, h), -1);
    EXPECT_EQ(DeleteSound(h), -1);
  }
  EXPECT_EQ(PlaySound(live, 2, 1), -1);  // not a play type
  EXPECT_EQ(IsSoundPlaying(live), 1);
  EXPECT_EQ(Left(Pull(1, 1), 0), 50);
  EXPECT_EQ(StopSound(live), 0);
  EXPECT_EQ(IsSoundPlaying(live), 0);
}

TEST_F(SoundCalls, MissingShortOrMalformedFilesGiveMinusOne) {
  const std::string good = Write("good.wav", MakeWav(1, 16, 44100, {1, 2, 3}));
  EXPECT_EQ(LoadSound("dat\\SE\\missing.wav", 1), -1);
  EXPECT_EQ(LoadSound(nullptr, 1), -1);
  EXPECT_EQ(LoadSound(Write("empty.wav", {}).c_str(), 1), -1);
  EXPECT_EQ(LoadSound(Write("text.wav", {'h', 'e', 'l', 'l', 'o'}).c_str(), 1), -1);
  int index = 0;
  for (const auto& file : BrokenWavs()) {
    SCOPED_TRACE(index);
    EXPECT_EQ(LoadSound(Write("broken" + std::to_string(index++) + ".wav", file).c_str(), 3), -1);
  }
  // Data cut short is played as far as it goes.
  const std::vector<unsigned char> whole = MakeWav(2, 16, 44100, {1, 2, 3, 4, 5, 6});
  const int cut = LoadSound(Write("cut.wav", {whole.begin(), whole.end() - 3}).c_str(), 1);
  ASSERT_GT(cut, 0);
  PlaySound(cut, 1, 1);
  EXPECT_EQ(Pull(3, 3), (std::vector<int16_t>{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(LoadLoopingSound(good.c_str(), "dat\\SE\\missing.wav"), -1);
  EXPECT_EQ(LoadLoopingSound("dat\\SE\\empty.wav", good.c_str()), -1);
  EXPECT_GT(LoadLoopingSound(good.c_str(), good.c_str()), 0);
}

TEST_F(SoundCalls, Mp3FilesDecode) {
  // Twenty silent MPEG-1 layer III frames, 128 kbit/s, 44100 Hz, stereo.
  std::vector<unsigned char> mp3;
  for (int i = 0; i < 20; ++i) {
    std::vector<unsigned char> frame(417, 0);
    frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0x00;
    mp3.insert(mp3.end(), frame.begin(), frame.end());
  }
  const int h = LoadSound(Write("jingle.mp3", mp3).c_str(), 3);
  ASSERT_GT(h, 0);
  PlaySound(h, 1, 1);
  EXPECT_EQ(IsSoundPlaying(h), 1);
  const std::vector<int16_t> out = Pull(1000, 1000);
  EXPECT_EQ(out, std::vector<int16_t>(2000, 0));
}

// ---------------------------------------------------------------------------------------------
// With an audio device (SDL's dummy driver, which consumes frames in real time)

TEST(SoundDevice, BlockingPlayReturnsOnceTheSoundHasEnded) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string pattern = (std::filesystem::temp_directory_path() / "suzukumo-sound-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path root = pattern;
  const std::string savedRoot = GetDataRoot();
  SetDataRoot(root.string());
  const std::vector<unsigned char> wav = MakeWav(1, 16, 44100, std::vector<int>(4410, 1000));
  std::ofstream(root / "beep.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

  if (SoundSystemInit(true) != 0) {
    SoundSystemEnd();
    SetDataRoot(savedRoot);
    std::filesystem::remove_all(root);
    GTEST_SKIP() << "no audio device";
  }
  const int h = LoadSound("beep.wav", 2);
  ASSERT_GT(h, 0);
  EXPECT_EQ(PlaySound(h, 0, 1), 0);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  EXPECT_EQ(PlaySound(h, 3, 1), 0);
  EXPECT_EQ(IsSoundPlaying(h), 1);
  EXPECT_EQ(StopSound(h), 0);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  SoundSystemEnd();
  EXPECT_EQ(IsSoundPlaying(h), 0);  // every sound is gone after the end
  EXPECT_EQ(PlaySound(h, 1, 1), -1);
  SetDataRoot(savedRoot);
  std::filesystem::remove_all(root);
}

}  // namespace
