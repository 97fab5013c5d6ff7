/*
 * Turns a sound file held in memory into interleaved stereo floats at the engine's rate.
 * DecodeClip picks the decoder by the leading bytes: DecodeWav walks the chunks itself, while
 * DecodeVorbis pulls blocks from stb_vorbis. Both check the rate before FramesFit divides by it,
 * bring samples into -1 to 1 and finish in ToEngineFormat, which maps channels and resamples. A
 * failure comes back as an empty optional with the reason in error.
 */
#include "engine/audio/clip_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/audio/audio_format.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

struct PcmFormat {
  std::uint16_t tag = 0;  // 1 integer PCM, 3 float
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

std::uint32_t Read32(const unsigned char* p) {
  // Each byte is widened to unsigned before its shift, so the top one cannot run into a sign bit.
  // The bytes 80 BB 00 00 give 48000 on a host of either byte order.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Read16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool FramesFit(std::size_t frames, int rate, std::string& error) {
  // The rate must not be zero here. At 48000 Hz the limit of 900 seconds is 43,200,000 frames.
  if (static_cast<double>(frames) / rate <= kMaxClipSeconds) return true;
  error =
      "it is longer than " + std::to_string(static_cast<int>(kMaxClipSeconds / 60.0)) + " minutes";
  return false;
}

// One sample of a little-endian integer or float frame, in -1 to 1.
float SampleAt(const unsigned char* p, const PcmFormat& format) {
  if (format.tag == 3) {
    float value = 0.0f;
    // Copied rather than read through a float pointer, since a sample may start at an unaligned
    // address.
    std::memcpy(&value, p, sizeof value);
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  }
  switch (format.bits) {
    case 8:
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(Read16(p))) / 32768.0f;
    case 24: {
      // The three bytes go to the top of the 32 bits so that their sign bit lands in the right
      // place; the shift back then carries the sign down. FF FF FF becomes -256 and then -1.
      const std::int32_t value = static_cast<std::int32_t>(
          (static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 24));
      return static_cast<float>(value >> 8) / 8388608.0f;
    }
    default:
      return static_cast<float>(static_cast<std::int32_t>(Read32(p))) / 2147483648.0f;
  }
}

// Interleaved frames of any channel count to stereo at 48 kHz.
std::vector<float> ToEngineFormat(const float* in, std::size_t frames, int channels, int rate) {
  const auto side = [&](std::size_t frame, int channel) {
    // Mono gives channel 0 for both sides, and a file with six channels gives its channels 0 and
    // 1.
    return in[frame * channels + std::min(channel, channels - 1)];
  };
  if (rate == kAudioSampleRate) {
    std::vector<float> out(frames * kAudioChannels);
    for (std::size_t i = 0; i < frames; ++i) {
      out[2 * i] = side(i, 0);
      out[2 * i + 1] = side(i, 1);
    }
    return out;
  }
  // Input frames per output frame: 24000 Hz gives 0.5, so 100 frames become 200.
  const double step = static_cast<double>(rate) / kAudioSampleRate;
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / step);
  std::vector<float> out(outFrames * kAudioChannels);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double position = static_cast<double>(i) * step;
    const auto before = static_cast<std::size_t>(position);
    // The last input frame has no successor and blends with itself: of 100 frames, position 99.5
    // uses frame 99 twice. With no frames the loop does not run, so frames - 1 cannot wrap.
    const std::size_t after = std::min(before + 1, frames - 1);
    const auto weight = static_cast<float>(position - static_cast<double>(before));
    for (int channel = 0; channel < kAudioChannels; ++channel) {
      const float a = side(before, channel);
      out[2 * i + channel] = a + (side(after, channel) - a) * weight;
    }
  }
  return out;
}

std::optional<PcmFormat> ReadFormatChunk(const unsigned char* p, std::size_t size,
                                         std::string& error) {
  if (size < 16) {
    error = "its WAV format block is too short";
    return std::nullopt;
  }
  // Bytes 8 to 13, the byte rate and block align, are skipped, as the frame size is worked out
  // from channels and bits. A rate too large for int turns negative and fails the range check
  // below.
  PcmFormat format{Read16(p), Read16(p + 2), static_cast<int>(Read32(p + 4)), Read16(p + 14)};
  // The extensible form names the real format in the first two bytes of its subtype.
  if (format.tag == 0xFFFE && size >= 26) format.tag = Read16(p + 24);
  const bool integer = format.tag == 1 && (format.bits == 8 || format.bits == 16 ||
                                           format.bits == 24 || format.bits == 32);
  const bool floating = format.tag == 3 && format.bits == 32;
  if (!integer && !floating) {
    error = "its WAV samples are neither 8- to 32-bit integers nor 32-bit floats";
    return std::nullopt;
  }
  // Later code divides by the rate and by the frame size, so neither may be zero.
  if (format.channels < 1 || format.channels > 8 || format.rate < 8000 || format.rate > 192000) {
    error = "its WAV header gives " + std::to_string(format.channels) + " channels at " +
            std::to_string(format.rate) + " Hz";
    return std::nullopt;
  }
  return format;
}

std::optional<std::vector<float>> DecodeWav(std::string_view bytes, std::string& error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::optional<PcmFormat> format;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    // A data block that claims more than the file holds was cut short: keep what is there.
    const std::size_t size = std::min<std::size_t>(Read32(data + at + 4), bytes.size() - at - 8);
    const unsigned char* body = data + at + 8;
    if (id == "fmt ") {
      format = ReadFormatChunk(body, size, error);
      if (!format) return std::nullopt;
    } else if (id == "data") {
      // Samples cannot be read without a format, so data that comes first ends the walk, and the
      // message below tells this case from a file without data.
      if (!format) break;
      const std::size_t frameBytes =
          static_cast<std::size_t>(format->channels) * (format->bits / 8);
      // An incomplete last frame is dropped: 1003 bytes of 16-bit stereo, at 4 bytes a frame, give
      // 250 frames.
      const std::size_t frames = size / frameBytes;
      if (!FramesFit(frames, format->rate, error)) return std::nullopt;
      std::vector<float> samples(frames * format->channels);
      for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = SampleAt(body + i * (format->bits / 8), *format);
      return ToEngineFormat(samples.data(), frames, format->channels, format->rate);
    }
    // Chunks are padded to an even length, and the padding is not in their size: a 5-byte chunk
    // moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  error = format ? "its WAV file has no sound data"
                 : "its WAV file has no format block before its data";
  return std::nullopt;
}

std::optional<std::vector<float>> DecodeVorbis(std::string_view bytes, std::string& error) {
  int code = 0;
  // The decoder reads straight from these bytes, so they must stay alive until it is closed.
  stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &code, nullptr);
  if (!vorbis) {
    error =
        "it is not an Ogg Vorbis stream it can read (decoder error " + std::to_string(code) + ")";
    return std::nullopt;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  std::vector<float> samples;
  std::optional<std::vector<float>> result;
  if (channels < 1 || rate < 8000 || rate > 192000) {
    error = "its Ogg Vorbis header gives " + std::to_string(channels) + " channels at " +
            std::to_string(rate) + " Hz";
  } else {
    constexpr int kChunkFrames = 4096;
    std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames) * channels);
    bool fits = true;
    while (true) {
      // The size passed in counts floats, but the result counts frames per channel, hence got *
      // channels below. Zero means the stream has ended.
      const int got = stb_vorbis_get_samples_float_interleaved(vorbis, channels, chunk.data(),
                                                               static_cast<int>(chunk.size()));
      if (got <= 0) break;
      samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * channels);
      // The length is tested as blocks arrive, so an overlong stream is given up at most one block
      // past the limit.
      if (!FramesFit(samples.size() / channels, rate, error)) {
        fits = false;
        break;
      }
    }
    if (fits) {
      // Lossy decoding can overshoot full scale, so the peaks are held here.
      for (float& sample : samples)
        sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
      result = ToEngineFormat(samples.data(), samples.size() / channels, channels, rate);
    }
  }
  // Every path after a successful open must reach this close, which is why the outcome waits in
  // result instead of being returned early.
  stb_vorbis_close(vorbis);
  return result;
}

}  // namespace

std::optional<std::vector<float>> DecodeClip(std::string_view bytes, std::string& error) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
    return DecodeWav(bytes, error);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return DecodeVorbis(bytes, error);
  error = "it is neither a WAV nor an Ogg Vorbis file";
  return std::nullopt;
}

}  // namespace engine
