#pragma once
// The engine's mixer. The main thread starts, stops and adjusts voices and sets
// group gains; it never touches the audio thread's state, but sends commands
// through a lock-free queue that Mix drains first. Mix runs on the audio thread
// (SDL's callback) or, with no device, on the main thread at the frame's pace.
// It never locks, allocates, frees or opens a file.
//
// Nothing starts or ends in a step: a stopped voice and a paused mix fall to
// silence over kRampFrames, a resumed mix rises back over as many, and a voice
// started with a stop in its group rises while the other falls, the two on
// equal-power curves, so a cut sounds as a cut without a click.
//
// Clips stay alive while played: each voice slot keeps a share of its clip on
// the main thread, and the audio thread reads the samples by plain pointer. When
// a voice ends, the audio thread reports it back through a second queue and the
// main thread drops that share in CollectEnded, so a clip's memory is never
// freed on the audio thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/mixer.h"
#include "engine/audio/spsc_queue.h"

namespace engine {

struct VoiceId {
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
  std::uint32_t slot = kNoSlot;
  std::uint32_t generation = 0;
  [[nodiscard]] bool IsValid() const { return slot != kNoSlot; }
  bool operator==(const VoiceId&) const = default;
};

class AudioMixer final : public Mixer {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kMaxGroups = 8;
  // Mix works through its request in pieces of this many frames.
  static constexpr int kChunkFrames = 512;
  // The soft limiter passes samples below this untouched and bends louder ones
  // smoothly towards, never past, full scale.
  static constexpr float kLimiterKnee = 0.8f;
  // Stops, pauses and resumes ramp over 5 ms.
  static constexpr int kRampFrames = kAudioSampleRate / 200;

  AudioMixer();

  // --- Main thread ---
  // The group of this name, made on first use; -1 once kMaxGroups exist. A new
  // group's gain is 1.
  [[nodiscard]] int GroupIndex(std::string_view name);
  void SetGroupGain(int group, float gain);
  // Invalid, after a warning, when every voice is busy.
  VoiceId Start(std::shared_ptr<const AudioClip> clip, int group, float volume, bool loop);
  void Stop(VoiceId voice);
  void StopAll();
  void SetVolume(VoiceId voice, float volume);
  void SetLoop(VoiceId voice, bool loop);
  // Paused, the mix falls silent and every voice, music and sounds alike, holds its
  // place, to go on from there once resumed.
  void SetPaused(bool paused);
  [[nodiscard]] bool Paused() const { return paused_; }
  // False from the moment Stop is called or the audio thread has reported its end.
  [[nodiscard]] bool IsPlaying(VoiceId voice) const;
  // Takes the audio thread's reports of ended voices and drops their clips.
  void CollectEnded();
  // Voices whose clips are still held: started and not yet reported ended.
  [[nodiscard]] int HeldVoiceCount() const;

  // --- Audio thread ---
  void Mix(float* out, int frames, int channels) override;

 private:
  enum class CommandKind : std::uint8_t { Start, Stop, Volume, Loop, GroupGain, Pause };
  struct Command {
    CommandKind kind = CommandKind::Stop;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    const AudioClip* clip = nullptr;
    float value = 0.0f;
    int group = 0;
    bool loop = false;
    bool paused = false;
  };
  // A gain ramp in frames: at 0 silent, at kRampFrames full, moving by
  // `direction` each frame until it reaches an end.
  struct Fade {
    int at = kRampFrames;
    int direction = 0;
    [[nodiscard]] bool Steady() const { return direction == 0; }
    [[nodiscard]] bool Silent() const { return at == 0 && direction <= 0; }
    void Rise() { direction = at < kRampFrames ? 1 : 0; }
    void Fall() { direction = at > 0 ? -1 : 0; }
  };
  // A command to the voice in `voice`'s slot, if it is still that voice.
  [[nodiscard]] static Command VoiceCommand(CommandKind kind, VoiceId voice);
  struct Ended {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
  };
  // The audio thread's own view of a voice.
  struct Voice {
    const float* samples = nullptr;
    std::size_t frames = 0;
    std::size_t position = 0;
    float volume = 1.0f;
    float gain = 0.0f;  // as applied at the end of the last chunk
    int group = 0;
    std::uint32_t generation = 0;
    Fade fade;
    bool loop = false;
    bool active = false;
    bool stopping = false;  // falling to silence, to end there
    bool fresh = false;     // started by the commands just taken, not yet heard
  };
  // The main thread's view of a voice slot.
  struct Slot {
    std::shared_ptr<const AudioClip> clip;
    std::uint32_t generation = 0;
    bool inUse = false;
    bool stopping = false;
  };

  void Send(const Command& command);
  [[nodiscard]] const Slot* Live(VoiceId voice) const;
  void ApplyCommands();
  void ApplyVoiceCommand(const Command& command);
  // A voice started with a stop in its group rises as the stopped one falls.
  void RampInFreshVoices();
  // The fade's gain for each of `frames` frames into fadeGains_, moving it on.
  const float* FadeGains(Fade& fade, int frames);
  void MixVoice(Voice& voice, int frames);
  // Every voice's next `frames` frames into the chunk, under the pause's fade.
  void MixChunk(int frames);
  void EndVoice(std::uint32_t slot);
  void WriteOut(float* out, int frames, int channels) const;

  SpscQueue<Command, 1024> commands_;
  SpscQueue<Ended, 2 * kMaxVoices> ended_;

  // Audio thread.
  std::array<Voice, kMaxVoices> voices_{};
  std::array<float, kMaxGroups> groupGains_{};
  std::array<float, 2 * kChunkFrames> chunk_{};
  std::array<float, kChunkFrames> fadeGains_{};
  Fade pauseFade_;

  // Main thread.
  std::array<Slot, kMaxVoices> slots_{};
  std::vector<std::string> groupNames_;
  bool warnedFull_ = false;
  bool paused_ = false;
};

}  // namespace engine
