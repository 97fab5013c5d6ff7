// Mixing one 10 ms block (480 frames at 48 kHz) with two looping music voices and
// sixteen one-shots, as the audio thread does for every block it is asked for.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/decibels.h"

namespace {

std::shared_ptr<const engine::AudioClip> Tone(double hertz, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * engine::kAudioSampleRate);
  std::vector<float> samples(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto value = static_cast<float>(
        0.3 * std::sin(2.0 * M_PI * hertz * static_cast<double>(i) / engine::kAudioSampleRate));
    samples[2 * i] = value;
    samples[2 * i + 1] = value;
  }
  return std::make_shared<const engine::AudioClip>("tone", std::move(samples));
}

void BM_MixTenMillisecondBlock(benchmark::State& state) {
  engine::AudioMixer mixer;
  const int music = mixer.GroupIndex("Music");
  const int sounds = mixer.GroupIndex("Sounds");
  mixer.SetGroupGain(music, engine::GainFromDecibels(-6.02f));
  const auto piece = Tone(220.0, 4.0);
  const auto shot = Tone(880.0, 30.0);  // long enough to sound through the whole run
  mixer.Start(piece, music, 0.6f, true);
  mixer.Start(piece, music, 0.4f, true);
  for (int i = 0; i < 16; ++i) mixer.Start(shot, sounds, 0.5f, true);
  std::vector<float> block(2 * 480);
  for (auto _ : state) {
    mixer.Mix(block.data(), 480, 2);
    benchmark::DoNotOptimize(block.data());
  }
  state.counters["voices"] = 18;
}
BENCHMARK(BM_MixTenMillisecondBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
