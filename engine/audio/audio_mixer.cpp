/*
 * Mixes voices into the output buffer on one thread while another steers them through queued
 * commands. The main thread claims a slot and queues a start; Mix drains the queue once per call,
 * adds each active voice into a cleared chunk, applies the pause fade, limits the sum and writes
 * it out. Ended voices travel back through a second queue, and a slot stays taken until
 * CollectEnded reads that report, so it must be called regularly. Slot numbers are shared by both
 * sides, and the generation tells successive voices in one slot apart.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// The curve meets the straight part at the knee with the same slope. A sample of 1.0 gives 0.8 +
// 0.2 * tanh(1), about 0.952; the sign is put back at the end.
float SoftLimit(float sample) {
  const float size = std::fabs(sample);
  if (size <= AudioMixer::kLimiterKnee) return sample;
  constexpr float kRoom = 1.0f - AudioMixer::kLimiterKnee;
  const float bent =
      AudioMixer::kLimiterKnee + kRoom * std::tanh((size - AudioMixer::kLimiterKnee) / kRoom);
  return std::copysign(std::min(bent, 1.0f), sample);
}

// Adds `run` frames of `in` to `to` at a gliding gain, each frame also scaled
// by its fade.
void AddRamped(const float* in, float* to, int run, float first, float step, const float* fade) {
  for (int i = 0; i < run; ++i) {
    const float gain = (first + step * static_cast<float>(i)) * fade[i];
    to[2 * i] += in[2 * i] * gain;
    to[2 * i + 1] += in[2 * i + 1] * gain;
  }
}

}  // namespace

// The array starts as zeros, which would keep every group silent until its gain was set.
AudioMixer::AudioMixer() { groupGains_.fill(1.0f); }

int AudioMixer::GroupIndex(std::string_view name) {
  const auto found = std::find(groupNames_.begin(), groupNames_.end(), name);
  if (found != groupNames_.end()) return static_cast<int>(found - groupNames_.begin());
  if (groupNames_.size() >= kMaxGroups) {
    Log::Warning("No mixer group '" + std::string(name) + "': the mixer has all " +
                 std::to_string(kMaxGroups) + " it can hold; its sounds play in the first.");
    return -1;
  }
  groupNames_.emplace_back(name);
  return static_cast<int>(groupNames_.size() - 1);
}

AudioMixer::Command AudioMixer::VoiceCommand(CommandKind kind, VoiceId voice) {
  Command command;
  command.kind = kind;
  command.slot = voice.slot;
  command.generation = voice.generation;
  return command;
}

void AudioMixer::SetGroupGain(int group, float gain) {
  if (group < 0 || group >= kMaxGroups) return;
  Command command;
  command.kind = CommandKind::GroupGain;
  command.group = group;
  command.value = gain;
  Send(command);
}

// The slot is claimed only after the command is queued, so a full queue leaves the slot and its
// generation as they were. The audio thread gets a plain pointer; the parameter's share, then the
// slot's, keeps the clip alive behind it.
VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, int group, float volume,
                          bool loop) {
  if (!clip) return {};
  const auto free =
      std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.inUse; });
  if (free == slots_.end()) {
    if (!warnedFull_) {
      Log::Warning("All " + std::to_string(kMaxVoices) + " voices are playing; '" + clip->Name() +
                   "' and further sounds are left out until one ends.");
      warnedFull_ = true;
    }
    return {};
  }
  warnedFull_ = false;
  Slot& slot = *free;
  const VoiceId id{static_cast<std::uint32_t>(free - slots_.begin()), slot.generation + 1};
  Command command = VoiceCommand(CommandKind::Start, id);
  command.clip = clip.get();
  command.value = volume;
  // A group of -1 from GroupIndex lands in group 0, and the audio thread can index its gains
  // without checking.
  command.group = std::clamp(group, 0, kMaxGroups - 1);
  command.loop = loop;
  if (!commands_.TryPush(command)) {
    Log::Warning("The sound '" + clip->Name() + "' is left out: the audio thread is behind.");
    return {};
  }
  slot.generation = id.generation;
  slot.clip = std::move(clip);
  slot.inUse = true;
  slot.stopping = false;
  return id;
}

// Null for an id whose slot has since gone to a newer voice, since the generations differ, and for
// a voice already told to stop. Callers can therefore keep old ids and use them without effect.
const AudioMixer::Slot* AudioMixer::Live(VoiceId voice) const {
  if (!voice.IsValid() || voice.slot >= slots_.size()) return nullptr;
  const Slot& slot = slots_[voice.slot];
  return slot.inUse && !slot.stopping && slot.generation == voice.generation ? &slot : nullptr;
}

// The slot stays in use while the voice fades, so Start cannot hand it out yet; a second Stop
// finds no live voice and sends nothing.
void AudioMixer::Stop(VoiceId voice) {
  if (!Live(voice)) return;
  slots_[voice.slot].stopping = true;
  Send(VoiceCommand(CommandKind::Stop, voice));
}

void AudioMixer::SetPaused(bool paused) {
  // Asked every frame; only a change is worth a command.
  if (paused == paused_) return;
  paused_ = paused;
  Command command;
  command.kind = CommandKind::Pause;
  command.paused = paused;
  Send(command);
}

void AudioMixer::StopAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) Stop({i, slots_[i].generation});
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  if (!Live(voice)) return;
  Command command = VoiceCommand(CommandKind::Volume, voice);
  command.value = volume;
  Send(command);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  if (!Live(voice)) return;
  Command command = VoiceCommand(CommandKind::Loop, voice);
  command.loop = loop;
  Send(command);
}

bool AudioMixer::IsPlaying(VoiceId voice) const { return Live(voice) != nullptr; }

void AudioMixer::CollectEnded() {
  while (const std::optional<Ended> ended = ended_.TryPop()) {
    Slot& slot = slots_[ended->slot];
    // A report counts only for the voice that now holds the slot; any other would drop a clip
    // still being played.
    if (!slot.inUse || slot.generation != ended->generation) continue;
    slot.inUse = false;
    slot.stopping = false;
    slot.clip.reset();  // the last share of a released clip goes here, on the main thread
  }
}

int AudioMixer::HeldVoiceCount() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.inUse; }));
}

void AudioMixer::Send(const Command& command) {
  if (!commands_.TryPush(command))
    Log::Warning("An audio command is dropped: the audio thread is behind.");
}

void AudioMixer::ApplyCommands() {
  while (const std::optional<Command> command = commands_.TryPop()) {
    if (command->kind == CommandKind::GroupGain) {
      groupGains_[command->group] = command->value;
      continue;
    }
    if (command->kind == CommandKind::Pause) {
      if (command->paused)
        pauseFade_.Fall();
      else
        pauseFade_.Rise();
      continue;
    }
    ApplyVoiceCommand(*command);
  }
  // Runs after the whole batch, so a start pairs with a stop in its group whichever was sent
  // first.
  RampInFreshVoices();
}

void AudioMixer::ApplyVoiceCommand(const Command& command) {
  Voice& voice = voices_[command.slot];
  if (command.kind == CommandKind::Start) {
    voice.samples = command.clip->Samples().data();
    voice.frames = command.clip->FrameCount();
    voice.position = 0;
    voice.volume = command.value;
    voice.group = command.group;
    // Starting at the full target gain keeps the first chunk from gliding up from zero.
    voice.gain = voice.volume * groupGains_[voice.group];
    voice.generation = command.generation;
    voice.fade = {};
    voice.loop = command.loop;
    voice.active = true;
    voice.stopping = false;
    voice.fresh = true;
    return;
  }
  // The voice may have ended by itself while the command was waiting; its slot must then be left
  // alone.
  if (!voice.active || voice.generation != command.generation) return;
  switch (command.kind) {
    case CommandKind::Stop:
      // Unheard, in a silent mix or not yet started, it has nothing to ramp.
      if (pauseFade_.Silent() || voice.fresh) {
        EndVoice(command.slot);
        break;
      }
      voice.stopping = true;
      voice.fade.Fall();
      break;
    case CommandKind::Volume:
      voice.volume = command.value;
      // Not yet heard, it starts at the volume it was given last.
      if (voice.fresh) voice.gain = voice.volume * groupGains_[voice.group];
      break;
    case CommandKind::Loop:
      voice.loop = command.loop;
      break;
    default:
      break;
  }
}

// Only active voices count as falling, because an ended one keeps its stopping flag until the slot
// is started again.
void AudioMixer::RampInFreshVoices() {
  std::array<bool, kMaxGroups> falling{};
  for (const Voice& voice : voices_) {
    if (voice.active && voice.stopping) falling[voice.group] = true;
  }
  for (Voice& voice : voices_) {
    if (!voice.fresh) continue;
    voice.fresh = false;
    if (voice.active && falling[voice.group]) voice.fade = {0, 1};
  }
}

// The ramp is 240 frames long. A falling voice at 120 and a rising one at 120 both get sin(45°),
// about 0.707, and their squares add up to 1. Once an end is reached, the remaining frames hold
// it. The result lives in a shared buffer, so it must be used before the next call.
const float* AudioMixer::FadeGains(Fade& fade, int frames) {
  constexpr float kQuarterTurnPerFrame = 1.5707963f / static_cast<float>(kRampFrames);
  for (int i = 0; i < frames; ++i) {
    fade.at += fade.direction;
    if (fade.at <= 0 || fade.at >= kRampFrames) {
      fade.at = std::clamp(fade.at, 0, kRampFrames);
      fade.direction = 0;
    }
    fadeGains_[i] = fade.at == kRampFrames
                        ? 1.0f
                        : std::sin(kQuarterTurnPerFrame * static_cast<float>(fade.at));
  }
  return fadeGains_.data();
}

void AudioMixer::EndVoice(std::uint32_t slot) {
  Voice& voice = voices_[slot];
  voice.active = false;
  voice.samples = nullptr;
  // Room for every slot's end is kept, and a slot is not reused before its end
  // is collected, so this push always succeeds.
  ended_.TryPush({slot, voice.generation});
}

// Adds to the chunk rather than overwriting it. Needs frames above zero, as the step divides by
// it.
void AudioMixer::MixVoice(Voice& voice, int frames) {
  // The gain glides over the chunk to its new value, so a volume change or a
  // fade is heard without steps.
  const float target = voice.volume * groupGains_[voice.group];
  const float step = (target - voice.gain) / static_cast<float>(frames);
  const float* fade = voice.fade.Steady() ? nullptr : FadeGains(voice.fade, frames);
  float* out = chunk_.data();
  int done = 0;
  while (done < frames) {
    if (voice.position >= voice.frames) {
      // An empty clip leaves here even when looped, or the loop would never advance.
      if (!voice.loop || voice.frames == 0) return;
      voice.position = 0;
    }
    // A run stops at the chunk's end or the clip's, whichever is nearer: a looped clip of 200
    // frames fills 512 as 200, 200 and 112.
    const int run =
        static_cast<int>(std::min<std::size_t>(frames - done, voice.frames - voice.position));
    const float* in = voice.samples + 2 * voice.position;
    float* to = out + 2 * done;
    // Each frame's gain from its index, not a running sum, so the loop vectorises.
    const float first = voice.gain + step * static_cast<float>(done + 1);
    if (fade) {
      AddRamped(in, to, run, first, step, fade + done);
    } else {
      for (int i = 0; i < run; ++i) {
        const float gain = first + step * static_cast<float>(i);
        to[2 * i] += in[2 * i] * gain;
        to[2 * i + 1] += in[2 * i + 1] * gain;
      }
    }
    voice.position += static_cast<std::size_t>(run);
    done += run;
  }
  voice.gain = target;
}

// Limits after all voices are summed. Mono gets the average of both sides, and channels beyond the
// second get silence.
void AudioMixer::WriteOut(float* out, int frames, int channels) const {
  for (int i = 0; i < frames; ++i) {
    const float left = SoftLimit(chunk_[2 * i]);
    const float right = SoftLimit(chunk_[2 * i + 1]);
    float* frame = out + static_cast<std::size_t>(i) * channels;
    if (channels == 1) {
      frame[0] = 0.5f * (left + right);
      continue;
    }
    frame[0] = left;
    frame[1] = right;
    for (int c = 2; c < channels; ++c) frame[c] = 0.0f;
  }
}

void AudioMixer::MixChunk(int frames) {
  for (std::uint32_t slot = 0; slot < voices_.size(); ++slot) {
    Voice& voice = voices_[slot];
    if (!voice.active) continue;
    MixVoice(voice, frames);
    // A looped voice at its last frame is not over; the next MixVoice rewinds it.
    const bool over = !voice.loop && voice.position >= voice.frames;
    if (over || (voice.stopping && voice.fade.Silent())) EndVoice(slot);
  }
  if (pauseFade_.Steady()) return;
  const float* fade = FadeGains(pauseFade_, frames);
  for (int i = 0; i < frames; ++i) {
    chunk_[2 * i] *= fade[i];
    chunk_[2 * i + 1] *= fade[i];
  }
}

void AudioMixer::Mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  ApplyCommands();
  for (int start = 0; start < frames; start += kChunkFrames) {
    const int count = std::min(kChunkFrames, frames - start);
    // Voices add into the chunk, and frames left unmixed during a pause must come out as silence.
    std::fill_n(chunk_.begin(), 2 * count, 0.0f);
    // Paused, the voices play on while the mix falls silent, then hold their place.
    int heard = pauseFade_.direction < 0 ? std::min(count, pauseFade_.at) : count;
    // A finished fall has direction 0, so the line above would give the full count. While still
    // falling with 100 frames left, a chunk of 512 mixes just those 100, and voices advance no
    // further.
    if (pauseFade_.Silent()) heard = 0;
    if (heard > 0) MixChunk(heard);
    WriteOut(out + static_cast<std::size_t>(start) * channels, count, channels);
  }
}

}  // namespace engine
