#include "engine/backend/sdl/sdl_audio_device.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include "engine/core/log.h"

namespace engine {
namespace {

#ifndef __EMSCRIPTEN__
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<Mixer> mixer) {
  // On a machine without sound ALSA writes lines of its own to stderr while SDL
  // probes it; the line below says it once. SDL's ALSA is this same shared library.
#ifndef __EMSCRIPTEN__
  snd_lib_error_set_handler(&IgnoreAlsaError);
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No sound: the audio system does not start (") + SDL_GetError() + ").");
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->mixer_ = std::move(mixer);
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBlockFrames;
  wanted.callback = &SdlAudioDevice::Pull;
  wanted.userdata = device.get();
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts whatever the device takes to float stereo,
  // so the mixer always writes one format.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device->device_ == 0) {
    Log::Info(std::string("No sound: no audio device opens (") + SDL_GetError() + ").");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->channels_ = got.channels;
  SDL_PauseAudioDevice(device->device_, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback, so the mixer outlives its last call.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Pull(void* self, unsigned char* stream, int bytes) {
  auto& device = *static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float)) / device.channels_;
  auto* samples = reinterpret_cast<float*>(stream);
  device.mixer_->Mix(samples, frames, device.channels_);
  float peak = 0.0f;
  for (int i = 0; i < frames * device.channels_; ++i) peak = std::max(peak, std::fabs(samples[i]));
  device.lastBlockPeak_.store(peak, std::memory_order_relaxed);
  device.framesPlayed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace engine
