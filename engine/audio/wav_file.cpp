/*
 * Builds a WAV file in memory: a 44-byte header, then the samples, each number written low byte
 * first by Put.
 */
#include "engine/audio/wav_file.h"

namespace engine {
namespace {

void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string EncodeWav16(std::span<const std::int16_t> interleaved, int sampleRate, int channels) {
  const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
  const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // This size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // integer PCM
  Put(out, static_cast<std::uint32_t>(channels), 2);
  Put(out, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second: 48000 Hz in stereo gives 48000 * 4 = 192000.
  Put(out, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, 16, 2);
  out += "data";
  Put(out, dataBytes, 4);
  for (const std::int16_t sample : interleaved) Put(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

}  // namespace engine
