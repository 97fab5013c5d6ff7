#pragma once
// The voices a sound set started on the audio manager's shared one-shot source.
// A set that goes stops these and no others, so one set's end never cuts another
// set's sounds or the interface's.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {
class World;
}

namespace game {

class SetVoices {
 public:
  // Plays the clip once through the audio manager; nothing without a manager or a clip.
  void Play(engine::World& world, std::shared_ptr<const engine::AudioClip> clip);
  // Through the mixer, which outlives every source.
  void StopAll(engine::World& world);

 private:
  std::vector<engine::VoiceId> voices_;
};

}  // namespace game
