#pragma once
// A source plays sounds into one mixer group: its own clip with Play and Stop
// (looping if asked), and any number of one-shots that overlap one another and
// the clip. Its volume scales all of them and follows changes at once. A clip
// asked for again in the frame its one-shot started in (two animals' same call)
// plays once, at most 3 dB louder.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource final : public Component {
 public:
  // Setting a clip stops the one playing; one-shots play on.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  [[nodiscard]] const AudioClip* Clip() const { return clip_.get(); }
  // 0 to 1; values outside are held at the nearer end.
  void SetVolume(float volume);
  [[nodiscard]] float Volume() const { return volume_; }
  void SetLoop(bool loop);
  [[nodiscard]] bool Loop() const { return loop_; }
  // The mixer group its sounds go through; the world's first group until set.
  void SetOutput(std::string_view group);

  // Plays the clip from its start (again, if it plays already).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // The clip or a one-shot still sounds.
  [[nodiscard]] bool IsPlaying();

  // A repeat's one-shot sounds this much louder than one alone: +3 dB.
  static constexpr float kRepeatGain = 1.4142135f;

  // Plays a clip once over whatever the source plays. The voice it gives lets a
  // caller stop only its own sound (StopVoice); a repeat in the same frame (a
  // clip of the same name) gives the voice of the first.
  VoiceId PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  void StopVoice(VoiceId voice);

 protected:
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    VoiceId voice;
    float scale = 1.0f;
    const AudioClip* clip = nullptr;  // held by the mixer while the voice plays
    std::int64_t frame = 0;
    bool repeated = false;
  };
  [[nodiscard]] AudioMixer& Mixer();
  void ForgetEndedOneShots();
  // The one-shot of a clip of that name started in this frame, if any.
  [[nodiscard]] OneShot* StartedThisFrame(const AudioClip& clip);

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  int group_ = 0;
  VoiceId voice_;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
