#pragma once
// A particle effect, such as the stink cloud's puffs: while playing it emits
// particles from its object, and every frame it moves them and lets them age and
// fade, so a headless run holds the same particles a window would draw. Particles
// live in world space: once emitted they no longer follow the object.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct ParticleSettings {
  static constexpr int kMostParticles = 10000;

  float emissionRate = 10.0f;  // particles per second while playing
  int burstCount = 0;          // particles emitted at once on Play
  float lifetime = 1.5f;       // seconds
  float startSpeed = 1.0f;     // world units per second
  float startSize = 0.2f;
  float endSize = 0.2f;
  Color startColor = Color::White();
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  Vector3 gravity{};          // world units per second squared
  float spawnRadius = 0.0f;   // particles start within this sphere about the object
  float spreadAngle = 30.0f;  // degrees from the object's up axis, 0 to 180
  int maxParticles = 100;     // emission waits while this many are alive
  std::uint32_t randomSeed = 1;
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.0f;
  Color color;
};

class ParticleEffect final : public Component {
 public:
  [[nodiscard]] const ParticleSettings& Settings() const { return settings_; }
  // Values outside their range are logged and brought back into it.
  void SetSettings(const ParticleSettings& settings);

  // Starts emitting; playing on is a no-op. An effect that is not active and
  // enabled does not start, as it would never be updated.
  void Play();
  // Stops emitting; the particles already out live to their end.
  void Stop();
  // Removes every particle at once.
  void Clear() { particles_.clear(); }
  [[nodiscard]] bool IsPlaying() const { return playing_; }
  // Playing, or particles still out.
  [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
  [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Emit(int count);
  [[nodiscard]] float Random01();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  std::minstd_rand random_{settings_.randomSeed};
  float emissionDebt_ = 0.0f;
  bool playing_ = false;
};

}  // namespace engine
