/*
 * Simulates particles on the CPU from settings that are brought into range before use. Play emits
 * the burst; each update then moves, ages and removes the particles already out and, while
 * playing, emits those the passing time has earned. Positions, directions and speeds are fixed
 * from the object's placement at emission, with the randomness drawn from one seeded generator.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

template <typename T>
T Bounded(T value, T least, T most, const char* what, const std::string& owner) {
  // An undefined number would pass a clamp unchanged; it falls to the least value.
  const bool undefined = value != value;
  const T kept = undefined ? least : std::clamp(value, least, most);
  if (undefined || kept != value) {
    Log::Warning("Particle effect on '" + owner + "': " + what + " " + std::to_string(value) +
                 " is out of range; " + std::to_string(kept) + " is used.");
  }
  return kept;
}

}  // namespace

void ParticleEffect::SetSettings(const ParticleSettings& settings) {
  constexpr float kNoLimit = 1e30f;
  const std::string& owner = Owner().Name();
  settings_ = settings;
  settings_.emissionRate = Bounded(settings.emissionRate, 0.0f, kNoLimit, "emission rate", owner);
  settings_.burstCount =
      Bounded(settings.burstCount, 0, ParticleSettings::kMostParticles, "burst count", owner);
  // The least lifetime is above zero because OnUpdate divides by it.
  settings_.lifetime = Bounded(settings.lifetime, 0.001f, kNoLimit, "lifetime", owner);
  settings_.startSize = Bounded(settings.startSize, 0.0f, kNoLimit, "start size", owner);
  settings_.endSize = Bounded(settings.endSize, 0.0f, kNoLimit, "end size", owner);
  settings_.spawnRadius = Bounded(settings.spawnRadius, 0.0f, kNoLimit, "spawn radius", owner);
  settings_.spreadAngle = Bounded(settings.spreadAngle, 0.0f, 180.0f, "spread angle", owner);
  settings_.maxParticles =
      Bounded(settings.maxParticles, 0, ParticleSettings::kMostParticles, "particle limit", owner);
  // Reseeding restarts the random run, so setting even unchanged settings in mid-play repeats the
  // same draws from here.
  random_.seed(settings_.randomSeed);
  // New particles are appended, so a lowered limit drops the newest ones.
  if (particles_.size() > static_cast<std::size_t>(settings_.maxParticles))
    particles_.resize(settings_.maxParticles);
}

void ParticleEffect::Play() {
  if (playing_ || !IsActiveAndEnabled()) return;
  playing_ = true;
  // A fraction left from an earlier run would bring the first particle forward.
  emissionDebt_ = 0.0f;
  Emit(settings_.burstCount);
}

void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::OnDisable() {
  // A hidden effect shows nothing and must not pop back half-way through on return.
  playing_ = false;
  Clear();
}

void ParticleEffect::OnUpdate() {
  const float dt = GetWorld().Clock().DeltaTime();
  for (Particle& p : particles_) {
    // Velocity changes before position, so this frame's gravity already counts: from rest, a pull
    // of -10 over 0.1 s gives velocity -1 and a move of -0.1.
    p.velocity += settings_.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
    const float t = Clamp01(p.age / p.lifetime);
    // Size and colour follow the current settings, so new settings alter particles already out,
    // while each keeps the lifetime it was emitted with.
    p.size = Lerp(settings_.startSize, settings_.endSize, t);
    p.color = Color::Lerp(settings_.startColor, settings_.endColor, t);
  }
  // The dead go before the emission below, so their room is free in the same frame.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  // The fraction carries over: at 10 per second and frames of 0.016 s the debt grows by 0.16,
  // reaches 1.12 on the seventh frame, emits one and keeps 0.12.
  emissionDebt_ += settings_.emissionRate * dt;
  const float whole = std::floor(emissionDebt_);
  emissionDebt_ -= whole;
  // Cut before the cast, as a float beyond the range of int has no defined conversion. Whatever
  // does not fit is lost, not owed.
  Emit(static_cast<int>(std::min(whole, static_cast<float>(ParticleSettings::kMostParticles))));
}

float ParticleEffect::Random01() {
  return static_cast<float>(random_() - std::minstd_rand::min()) /
         static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleEffect::Emit(int count) {
  const Transform& transform = GetTransform();
  const Vector3 origin = transform.Position();
  const Quaternion rotation = transform.Rotation();
  // Drawing the cosine evenly, not the angle, spreads directions evenly, since equal steps of
  // height cover equal areas of a sphere: at 90 degrees a draw of 0.5 gives a cosine of about 0.5,
  // 60 degrees from up.
  const float cosSpread = std::cos(settings_.spreadAngle * kDegToRad);
  const int room = settings_.maxParticles - static_cast<int>(particles_.size());
  count = std::min(count, room);
  // Each particle takes five draws in a fixed order; changing their number or order changes what a
  // given seed produces.
  for (int i = 0; i < count; ++i) {
    // A direction within the cone about up, evenly over the cone's cap.
    const float cosAngle = Lerp(1.0f, cosSpread, Random01());
    const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    const float around = 2.0f * std::numbers::pi_v<float> * Random01();
    const Vector3 direction =
        rotation * Vector3{sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around)};

    // A point evenly within the spawn sphere.
    const float z = 2.0f * Random01() - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float turn = 2.0f * std::numbers::pi_v<float> * Random01();
    // The cube root makes up for volume growing with the cube of the radius: a draw of 0.125
    // reaches half the radius, which encloses an eighth of the sphere.
    const float reach = settings_.spawnRadius * std::cbrt(Random01());
    const Vector3 offset = Vector3{ring * std::cos(turn), ring * std::sin(turn), z} * reach;

    Particle p;
    p.position = origin + offset;
    p.velocity = direction * settings_.startSpeed;
    p.lifetime = settings_.lifetime;
    p.size = settings_.startSize;
    p.color = settings_.startColor;
    particles_.push_back(p);
  }
}

}  // namespace engine
