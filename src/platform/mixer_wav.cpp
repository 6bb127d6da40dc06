/*
 * Turns a WAV file held in memory into interleaved 16-bit stereo and, as a separate step, brings
 * it to the mixer's rate. DecodeWav walks the chunks, checks the format and leaves the file's own
 * rate in the clip; ConvertToMixRate reads that rate and resamples by linear interpolation. A clip
 * must therefore pass through both, in that order, before its samples suit the mixer. When
 * decoding fails, the clip is left empty and marked with the mix rate.
 */
#include "platform/mixer.h"

#include <cstring>
#include <utility>

namespace {

// Building the number from bytes works at any alignment and on any host byte order: 44 AC 00 00
// reads as 44100. The casts come first because shifting a high top byte as a signed int would
// overflow.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

}  // namespace

// kNotWav means the signatures do not match, kMalformed that the structure is broken or cut short,
// and kUnsupported that the file is well formed so far but holds a format not handled here.
WavResult DecodeWav(const unsigned char* data, size_t size, PcmClip& clip) {
  clip.samples.clear();
  clip.rate = kMixRate;
  if (!data || size < 4 || std::memcmp(data, "RIFF", 4) != 0) return WavResult::kNotWav;
  if (size < 12) return WavResult::kMalformed;
  if (std::memcmp(data + 8, "WAVE", 4) != 0) return WavResult::kNotWav;

  // The RIFF size field is often wrong in the wild; the chunks are walked up to the real file end.
  WavFormat format;
  bool haveFormat = false;
  const unsigned char* pcm = nullptr;
  size_t pcmBytes = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    const unsigned char* chunk = data + at;
    const size_t chunkSize = Le32(chunk + 4);
    // The loop condition guarantees eight bytes for the chunk header, so this cannot go below
    // zero.
    const size_t left = size - at - 8;
    if (chunkSize > left) return WavResult::kMalformed;  // truncated chunk
    const unsigned char* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return WavResult::kMalformed;
      format.tag = Le16(body);
      format.channels = Le16(body + 2);
      format.rate = Le32(body + 4);
      format.blockAlign = Le16(body + 12);
      format.bits = Le16(body + 14);
      if (format.tag == kFormatExtensible) {
        // WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
        if (chunkSize < 40) return WavResult::kMalformed;
        format.tag = Le16(body + 24);
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format has to precede the samples; chunks after the first data chunk are never looked
      // at.
      if (!haveFormat) return WavResult::kMalformed;
      pcm = body;
      pcmBytes = chunkSize;
      break;
    }
    // A chunk of 5 bytes advances by 14: header, content and one pad byte. A missing final pad
    // byte only carries `at` past the end, which ends the loop.
    at += 8 + chunkSize + (chunkSize & 1);  // chunks are padded to an even length
  }
  if (!haveFormat || !pcm) return WavResult::kMalformed;
  if (format.channels == 0 || format.rate == 0 || format.bits == 0 || format.blockAlign == 0) {
    return WavResult::kMalformed;
  }
  if (format.tag != kFormatPcm || (format.bits != 8 && format.bits != 16) || format.channels > 2) {
    return WavResult::kUnsupported;
  }
  const size_t bytesPerSample = format.bits / 8u;
  // 16-bit stereo, for example, must have frames of exactly 4 bytes; the sample reads below rely
  // on this.
  if (format.blockAlign != format.channels * bytesPerSample) return WavResult::kMalformed;
  if (format.rate < 1000 || format.rate > 384000) return WavResult::kUnsupported;

  // The division drops an incomplete last frame: 10 bytes in frames of 4 give 2 frames.
  const size_t frames = pcmBytes / format.blockAlign;
  clip.rate = static_cast<int>(format.rate);
  clip.samples.resize(frames * kMixChannels);
  for (size_t f = 0; f < frames; ++f) {
    const unsigned char* frame = pcm + f * format.blockAlign;
    int16_t channel[2] = {0, 0};
    for (size_t c = 0; c < format.channels; ++c) {
      const unsigned char* sample = frame + c * bytesPerSample;
      // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768 and 255 becomes 32512.
      channel[c] = bytesPerSample == 1 ? static_cast<int16_t>((sample[0] - 128) * 256)
                                       : static_cast<int16_t>(Le16(sample));
    }
    if (format.channels == 1) channel[1] = channel[0];
    clip.samples[f * 2] = channel[0];
    clip.samples[f * 2 + 1] = channel[1];
  }
  return WavResult::kOk;
}

// `follow`, if given, is the stereo frame that comes after the clip's last one, so that the end
// blends into what plays next.
void ConvertToMixRate(PcmClip& clip, const int16_t* follow) {
  if (clip.rate == kMixRate || clip.rate <= 0) {
    clip.rate = kMixRate;
    return;
  }
  const size_t inFrames = clip.Frames();
  const uint64_t rate = static_cast<uint64_t>(clip.rate);
  // Rounded up: 100 frames at 48000 Hz become 92. The last output frame still lies before the end
  // of the input, so `i` below always names an existing frame.
  const uint64_t outFrames = (inFrames * uint64_t{kMixRate} + rate - 1) / rate;
  std::vector<int16_t> out(static_cast<size_t>(outFrames) * kMixChannels);
  const int16_t* in = clip.samples.data();
  for (uint64_t j = 0; j < outFrames; ++j) {
    // Output frame j lies at input position j * rate / kMixRate.
    const uint64_t scaled = j * rate;
    // Whole-number arithmetic keeps the position from drifting over long clips. At 22050 Hz,
    // output frame 3 falls on input frame 1 with fraction 0.5.
    const size_t i = static_cast<size_t>(scaled / kMixRate);
    const double fraction = static_cast<double>(scaled % kMixRate) / kMixRate;
    const int16_t* a = in + i * kMixChannels;
    // Past the last input frame there is nothing to blend with, so without `follow` that frame is
    // held.
    const int16_t* b = i + 1 < inFrames ? a + kMixChannels : (follow ? follow : a);
    for (size_t c = 0; c < kMixChannels; ++c) {
      const double value = a[c] + (b[c] - a[c]) * fraction;
      // The cast truncates toward zero, so half is added away from zero first to round to the
      // nearest sample.
      out[static_cast<size_t>(j) * kMixChannels + c] = static_cast<int16_t>(value < 0 ? value - 0.5 : value + 0.5);
    }
  }
  clip.samples = std::move(out);
  clip.rate = kMixRate;
}
