#pragma once
// What the music controller offers the state service: once the saved settings are
// loaded, the controller is asked to apply both volumes to its mixers.

namespace game {

class VolumeListener {
 public:
  virtual ~VolumeListener() = default;
  virtual void HandleMusicVolume() = 0;
  virtual void HandleSoundVolume() = 0;
};

}  // namespace game
