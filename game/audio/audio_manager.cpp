/*
 * Runs the game's music on two looping sources and plays one-shots on a third. A music request
 * records its state, stops the sequence in fade_ and starts another, so a single sequence writes
 * the music volumes at a time. currentMusic_ is the source coming in or playing, previousMusic_
 * the one leaving during a cross-fade, and HandleOf pairs the two sources with their loads.
 * OnCreate has to run first, as it finds the mixer groups and makes the sources.
 */
#include "game/audio/audio_manager.h"

#include <algorithm>

#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

#include "game/audio/playback_gains.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

engine::AudioSource& AddSource(engine::GameObject& owner, const char* name, const char* group,
                               bool loop) {
  auto& source = owner.GetWorld().CreateObject(name, &owner).AddComponent<engine::AudioSource>();
  source.SetOutput(group);
  source.SetLoop(loop);
  return source;
}

}  // namespace

void AudioManager::OnCreate() {
  if (AudioManager* first = current.Get(); first && first != this) {
    engine::Log::Warning(
        "A second audio manager was made; it removes itself and the first one plays on.");
    // OnDestroy reads this: the volume listener belongs to the first manager and must survive the
    // second one's end.
    isSecond_ = true;
    GetWorld().Destroy(*this);
    return;
  }
  current = this;
  GameManager::SetVolumeListener(this);
  if (!Owner().Parent()) GetWorld().KeepAcrossScenes(Owner());

  engine::AudioSystem& audio = engine::AudioSystem::Of(GetWorld());
  musicMixer_ = &audio.Group("Music");
  soundMixer_ = &audio.Group("Sounds");
  // The saved state may have been read before this manager existed.
  HandleMusicVolume();
  HandleSoundVolume();
  // Whether music repeats is the sources' setting: both pieces loop.
  music1_ = &AddSource(Owner(), "Music1", "Music", true);
  music2_ = &AddSource(Owner(), "Music2", "Music", true);
  sound_ = &AddSource(Owner(), "Sound", "Sounds", false);
  soundLoop_ = &AddSource(Owner(), "SoundLoop", "Sounds", false);
  engine::AssetSystem& assets = GetWorld().Assets();
  if (settings_.soundButton.IsValid())
    soundButtonHandle_ = Own(assets.Load<engine::AudioClip>(settings_.soundButton));
  if (settings_.soundBack.IsValid())
    soundBackHandle_ = Own(assets.Load<engine::AudioClip>(settings_.soundBack));
}

void AudioManager::OnDestroy() {
  if (isSecond_) return;
  if (current.Get() == this) current = nullptr;
  GameManager::SetVolumeListener(nullptr);
}

// The saved volume acts as a switch: 0.1 and 1.0 both give -6.0206 dB, half gain, and 0 gives -80
// dB, a gain of 0.0001.
void AudioManager::HandleMusicVolume() {
  if (musicMixer_)
    musicMixer_->SetFloat("Volume",
                          GameManager::MusicVolume() > 0.0f ? kMusicOnDecibels : kOffDecibels);
}

void AudioManager::HandleSoundVolume() {
  if (soundMixer_)
    soundMixer_->SetFloat("Volume",
                          GameManager::SoundVolume() > 0.0f ? kSoundOnDecibels : kOffDecibels);
}

engine::VoiceId AudioManager::PlaySound(std::shared_ptr<const engine::AudioClip> clip) {
  if (!clip || !sound_) return {};
  // Read before the clip is moved away. Sounds/Star1 has a row of -2 dB and so plays at about
  // 0.79.
  const float gain = PlaybackGainOf(clip->Name());
  return sound_->PlayOneShot(std::move(clip), gain);
}

void AudioManager::PlayHeld(const engine::LoadHandle<engine::AudioClip>& handle) {
  PlaySound(handle.Shared());
}

void AudioManager::PlayButtonSound() { PlayHeld(soundButtonHandle_); }
void AudioManager::PlayBackSound() { PlayHeld(soundBackHandle_); }

void AudioManager::PlayMusicMenu() {
  // The state changes when a piece is asked for, not when it sounds, so repeated calls during the
  // load or fade do not restart it.
  if (musicState_ == MusicState::Menu) return;
  musicState_ = MusicState::Menu;
  StartFade(settings_.musicMenu.empty() ? engine::AssetRef{} : settings_.musicMenu.front());
}

std::vector<engine::AssetRef> DifficultyMusic() {
  std::vector<engine::AssetRef> music;
  for (const Difficulty& difficulty : kDifficulties) music.emplace_back(difficulty.music);
  return music;
}

void AudioManager::PlayMusicBrackenfold(bool useDif) {
  PlayMusicOfDifficulty(useDif ? GameManager::difficulty
                               : GameManager::GetDifficultyFromLastLevelPlayed());
}

void AudioManager::PlayMusicOfDifficulty(int difficulty) {
  const auto wanted = static_cast<DifficultyState>(difficulty + 1);
  // Both must match: a new difficulty changes the piece while the state stays the same, and after
  // a stop the old difficulty alone does not block a restart.
  if (musicState_ == MusicState::Brackenfold && difficultyState_ == wanted) return;
  musicState_ = MusicState::Brackenfold;
  difficultyState_ = wanted;
  // A negative index wraps to a huge unsigned one, so the single bounds test below catches both
  // ends.
  const auto index = static_cast<std::size_t>(difficulty);
  StartFade(index < settings_.musicBrackenfold.size() ? settings_.musicBrackenfold[index]
                                                      : engine::AssetRef{});
}

void AudioManager::StopMusicMenu() {
  if (musicState_ == MusicState::Undefined) return;
  musicState_ = MusicState::Undefined;
  StopSequence(fade_);
  fade_ = StartSequence(StopMusic());
}

void AudioManager::StartFade(const engine::AssetRef& ref) {
  if (!music1_) return;
  // The fade under way ends here; the new one starts from the levels it left.
  StopSequence(fade_);
  // currentMusic_ goes null at the end of StopMusic, so a request during an unfinished fade-out
  // still cross-fades from what is left sounding.
  fade_ = StartSequence(currentMusic_ ? CrossFade(ref) : FadeIn(ref));
}

int AudioManager::HeldMusicHandles() const {
  return static_cast<int>(music1Handle_.IsValid()) + static_cast<int>(music2Handle_.IsValid());
}

// Maps the time since start to a level: 0.25 s into the fade evaluates the curve at 0.25. The
// clamp keeps a curve that overshoots within 0 to 1.
float AudioManager::CurveAt(double start) const {
  const double t = (GetWorld().Clock().Time() - start) / kFadeSeconds;
  return std::clamp(settings_.curve.Evaluate(static_cast<float>(t)), 0.0f, 1.0f);
}

engine::LoadHandle<engine::AudioClip>& AudioManager::HandleOf(const engine::AudioSource* source) {
  return source == music1_ ? music1Handle_ : music2Handle_;
}

// The load is released last, after the source has stopped and dropped the clip that came from it.
void AudioManager::Empty(engine::AudioSource* source) {
  source->Stop();
  source->SetClip(nullptr);
  engine::LoadHandle<engine::AudioClip>& handle = HandleOf(source);
  if (handle.IsValid()) handle.Release();
}

engine::Sequence AudioManager::FadeIn(engine::AssetRef ref) {
  // The clock starts before the load, so loading eats into the fade: after 0.4 s the piece enters
  // at the curve's value for 0.4, and after more than a second at full volume.
  const double start = GetWorld().Clock().Time();
  currentMusic_ = music1_;
  previousMusic_ = nullptr;
  music1_->SetVolume(0.0f);
  const engine::AudioClip* held = music1Handle_.Result();
  if (!(ref.IsValid() && held && held->Name() == ref.key)) {
    Empty(music1_);
    music1Handle_ = Own(GetWorld().Assets().Load<engine::AudioClip>(ref));
    co_await engine::LoadHandle<engine::AudioClip>(music1Handle_);
  }
  music1_->SetClip(music1Handle_.Shared());
  music1_->Play();
  while (GetWorld().Clock().Time() < start + kFadeSeconds) {
    music1_->SetVolume(CurveAt(start));
    co_await engine::NextFrame{};
  }
  music1_->SetVolume(1.0f);
}

engine::Sequence AudioManager::CrossFade(engine::AssetRef ref) {
  const double start = GetWorld().Clock().Time();
  // In a fade taken over, the quieter source gives up its piece for the new one.
  engine::AudioSource* other = currentMusic_ == music1_ ? music2_ : music1_;
  // With the current source at 0.3 and the other at 0.7, the current one is reused and 0.7 fades
  // out; equal levels pick the other source.
  engine::AudioSource* incoming =
      other->Volume() <= currentMusic_->Volume() ? other : currentMusic_;
  engine::AudioSource* outgoing = incoming == music1_ ? music2_ : music1_;
  // Scaling from this level avoids a jump: an outgoing source at 0.7 is at 0.35 when the curve
  // reaches 0.5.
  const float outgoingStart = outgoing->Volume();
  currentMusic_ = incoming;
  previousMusic_ = outgoing;
  Empty(incoming);
  incoming->SetVolume(0.0f);
  engine::LoadHandle<engine::AudioClip>& handle = HandleOf(incoming);
  handle = Own(GetWorld().Assets().Load<engine::AudioClip>(ref));
  co_await engine::LoadHandle<engine::AudioClip>(handle);
  incoming->SetClip(handle.Shared());
  incoming->Play();
  while (GetWorld().Clock().Time() < start + kFadeSeconds) {
    const float c = CurveAt(start);
    incoming->SetVolume(c);
    outgoing->SetVolume(outgoingStart * (1.0f - c));
    co_await engine::NextFrame{};
  }
  incoming->SetVolume(1.0f);
  outgoing->SetVolume(0.0f);
  Empty(outgoing);
  previousMusic_ = nullptr;
}

engine::Sequence AudioManager::StopMusic() {
  if (currentMusic_) {
    const double start = GetWorld().Clock().Time();
    // Both levels are taken at the start, so a stop in the middle of a cross-fade brings the two
    // sources down together from where they are.
    const float from = currentMusic_->Volume();
    const float previousFrom = previousMusic_ ? previousMusic_->Volume() : 0.0f;
    while (GetWorld().Clock().Time() < start + kFadeSeconds) {
      const float c = CurveAt(start);
      currentMusic_->SetVolume(from * (1.0f - c));
      if (previousMusic_) previousMusic_->SetVolume(previousFrom * (1.0f - c));
      co_await engine::NextFrame{};
    }
  }
  for (engine::AudioSource* source : {music1_, music2_}) {
    source->SetVolume(0.0f);
    Empty(source);
  }
  currentMusic_ = nullptr;
  previousMusic_ = nullptr;
}

}  // namespace game
