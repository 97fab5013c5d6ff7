/*
 * Checks how sound files become clips and how long a loaded clip lives. Each test writes file
 * bytes into a temporary folder, names them in the world's catalog, loads the key and steps the
 * world until the handle is done. Good files are checked as interleaved stereo samples at 48 kHz,
 * and damaged ones must end in a failed status and a log line. The last test also plays a clip
 * through a frame loop on a headless backend and reads the captured audio back.
 */
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_system.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/frame_loop.h"
#include "engine/backend/headless/headless_backend.h"

#include "tests/engine/audio/audio_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using audio_test::Pcm16;
using audio_test::WavFile;

// Sound files in a folder of the test's own, named in the world's catalog.
class ClipTest : public testing_support::WorldFixture {
 protected:
  ClipTest() { world().Assets().SetWaitForReads(true); }

  // Each call adds one entry to the list and has the whole catalog read again, so keys added
  // earlier stay in the text. Keys and file names go into the JSON unescaped, so they must hold no
  // quotes or backslashes.
  void AddSound(const std::string& key, const std::string& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the catalog names the file.
    std::ofstream(folder_ / file, std::ios::binary) << bytes;
    catalog_ += std::string(catalog_.empty() ? "" : ",") + "\"" + key +
                "\": {\"kind\": \"sound\", \"path\": \"" + file + "\"}";
    const std::string text = "{\"version\": 1, \"assets\": {" + catalog_ + "}}";
    // A failed ASSERT returns from this helper only; the calling test goes on to its load.
    ASSERT_TRUE(world().Assets().Catalog().ReadText(text, folder_.Path(), "test catalog"));
  }

  // The handle may come back failed, so callers check its status or result before using the clip.
  engine::LoadHandle<engine::AudioClip> LoadNow(const std::string& key) {
    engine::LoadHandle<engine::AudioClip> handle =
        world().Assets().Load<engine::AudioClip>(engine::AssetRef{key});
    StepUntil([&] { return handle.IsDone(); }, 5);
    return handle;
  }

  testing_support::TempFolder folder_{"brackenfold-audio"};
  // The entries so far, joined by commas, without the braces that AddSound puts around them.
  std::string catalog_;
};

TEST_F(ClipTest, WavFilesOfEachSampleFormatDecodeToStereoAt48kHz) {
  // A mono 24 kHz ramp: every other output frame lies halfway between two inputs.
  AddSound("Sounds/Ramp", "ramp.wav", WavFile(Pcm16({0, 8192, 16384, -16384}), 1, 1, 24000, 16));
  // This makes 32 bytes, of which the four floats fill the first 16; the substr below passes on
  // just those, two stereo frames.
  std::string floats(2 * 4 * sizeof(float), '\0');
  const float stereo[] = {0.5f, -0.5f, 0.25f, -0.25f};
  std::memcpy(floats.data(), stereo, sizeof stereo);
  AddSound("Sounds/Float", "float.wav", WavFile(floats.substr(0, sizeof stereo), 3, 2, 48000, 32));
  // Eight-bit WAV samples are unsigned around 128: 0x80 gives 0, and 0xC0 gives (192 - 128) / 128
  // = 0.5.
  AddSound("Sounds/Bytes", "bytes.wav", WavFile(std::string("\x80\xC0", 2), 1, 1, 48000, 8));

  auto ramp = LoadNow("Sounds/Ramp");
  ASSERT_EQ(ramp.Status(), engine::LoadStatus::Succeeded) << ramp.Error();
  const std::vector<float> expected = {0,      0,    0.125f, 0.125f, 0.25f, 0.25f, 0.375f,
                                       0.375f, 0.5f, 0.5f,   0.0f,   0.0f,  -0.5f, -0.5f};
  // Four mono samples at half the output rate become 8 stereo frames, so 16 floats. The expected
  // list stops at 14, because the last frame has no later input to lie halfway to.
  ASSERT_EQ(ramp.Result()->Samples().size(), 16u);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(ramp.Result()->Samples()[i], expected[i], 1e-4f) << i;
  EXPECT_EQ(ramp.Result()->Name(), "Sounds/Ramp");

  auto floatClip = LoadNow("Sounds/Float");
  ASSERT_TRUE(floatClip.Result());
  // Stereo floats at 48 kHz need no conversion, so they must come through exactly.
  EXPECT_EQ(floatClip.Result()->Samples(),
            std::vector<float>(std::begin(stereo), std::end(stereo)));
  auto bytes = LoadNow("Sounds/Bytes");
  ASSERT_TRUE(bytes.Result());
  EXPECT_EQ(bytes.Result()->Samples(), (std::vector<float>{0.0f, 0.0f, 0.5f, 0.5f}));
}

TEST_F(ClipTest, AnOggVorbisFileDecodesToItsLengthAndLevel) {
  // Half a second of 440 Hz at half scale, mono at 44.1 kHz, made with oggenc.
  std::ifstream in(BRACKENFOLD_SOURCE_DIR "/tests/engine/audio/data/tone440_mono_44k1.ogg",
                   std::ios::binary);
  AddSound("Sounds/Tone", "tone.ogg",
           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  auto tone = LoadNow("Sounds/Tone");
  ASSERT_EQ(tone.Status(), engine::LoadStatus::Succeeded) << tone.Error();
  const engine::AudioClip& clip = *tone.Result();
  // The tolerance of 2 ms is 96 frames at 48 kHz.
  EXPECT_NEAR(clip.Seconds(), 0.5, 0.002);
  double sum = 0.0;
  for (const float s : clip.Samples()) sum += static_cast<double>(s) * s;
  // Vorbis is lossy, so the level is compared and not the samples: a sine of peak 0.5 has a root
  // mean square of 0.5 / sqrt(2), about 0.354.
  EXPECT_NEAR(std::sqrt(sum / static_cast<double>(clip.Samples().size())), 0.5 / std::sqrt(2.0),
              0.02);
}

// Animals of one kind ask for the same calls at once: one read and one decoding,
// and a clip of its own for each, so an actor still tells its sound from another's.
TEST_F(ClipTest, LoadsOfOneSoundAtOnceShareItsSamples) {
  AddSound("Sounds/Call", "call.wav", WavFile(Pcm16({0, 8192, 16384, -16384}), 1, 1, 48000, 16));
  auto first = world().Assets().Load<engine::AudioClip>(engine::AssetRef{"Sounds/Call"});
  auto second = world().Assets().Load<engine::AudioClip>(engine::AssetRef{"Sounds/Call"});
  // Neither load is stepped before both have been asked for, so they are pending together.
  StepUntil([&] { return first.IsDone() && second.IsDone(); }, 5);
  ASSERT_TRUE(first.Result() && second.Result()) << first.Error() << second.Error();
  EXPECT_NE(second.Result(), first.Result());
  // Comparing addresses shows one shared sample vector, where equal copies would pass a comparison
  // of values.
  EXPECT_EQ(&second.Result()->Samples(), &first.Result()->Samples());
  EXPECT_EQ(second.Result()->Name(), "Sounds/Call");
  EXPECT_EQ(second.Result()->FrameCount(), 4u);
}

TEST_F(ClipTest, ADamagedSoundFailsToLoadWithALineNamingIt) {
  // The first 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the file ends
  // just before its data chunk.
  AddSound("Sounds/NoData", "nodata.wav", WavFile("", 1, 1, 48000, 16).substr(0, 36));
  AddSound("Sounds/Noise", "noise.ogg", "OggS and then nothing a decoder can use");
  // Two channels of 12 bits make 3-byte blocks, so the 12 bytes are four whole frames and only the
  // sample width is out of the ordinary.
  AddSound("Sounds/Odd", "odd.wav", WavFile(std::string(12, '\0'), 1, 2, 48000, 12));
  for (const char* key : {"Sounds/NoData", "Sounds/Noise", "Sounds/Odd"}) {
    testing_support::LogCapture log;
    auto handle = LoadNow(key);
    EXPECT_EQ(handle.Status(), engine::LoadStatus::Failed) << key;
    EXPECT_EQ(handle.Result(), nullptr);
    EXPECT_TRUE(log.Contains(std::string("'") + key + "' failed to load")) << key;
    handle.Release();
  }
  EXPECT_EQ(world().Assets().LiveHandleCount(), 0u);
}

TEST_F(ClipTest, AClipReleasedWhilePlayingPlaysToItsEndAndIsThenFreed) {
  std::vector<std::int16_t> level(2 * 4800, 8192);  // 0.1 s at a quarter of full scale
  AddSound("Sounds/Tick", "tick.wav", WavFile(Pcm16(level), 1, 2, 48000, 16));
  auto handle = LoadNow("Sounds/Tick");
  ASSERT_TRUE(handle.Result());
  // A weak pointer sees when the clip is freed without keeping it alive itself.
  std::weak_ptr<const engine::AudioClip> watch = handle.Shared();

  engine::HeadlessBackend backend;
  backend.SetAudioCapture(true);
  engine::FrameLoop loop(world(), backend);
  auto& source = world().CreateObject("Speaker").AddComponent<engine::AudioSource>();
  source.PlayOneShot(handle.Shared());
  handle.Release();
  EXPECT_EQ(world().Assets().LiveHandleCount(), 0u);
  EXPECT_FALSE(watch.expired());

  int frames = 0;
  // The bound of 30 frames ends the loop even if the source never stops playing.
  while (source.IsPlaying() && frames < 30) {
    loop.RunFrame();
    ++frames;
  }
  // Asked for before the first frame, the 0.1 s are mixed in the first three
  // 1/30 s frames; the third frame's start hands the clip back, which drops it.
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(watch.expired());
  // A fourth frame is captured so that there is something to hear after the clip's end.
  loop.RunFrame();

  // Heard whole, from the run's first sample, then nothing.
  const std::vector<std::int16_t>& heard = backend.CapturedAudio();
  // Looks at the left sample; the clip's level is 8192, so 8000 leaves room for small rounding.
  const auto loud = [&](std::size_t frame) { return heard[2 * frame] > 8000; };
  ASSERT_EQ(heard.size(), 2u * 4 * 1600);
  EXPECT_TRUE(loud(0));
  EXPECT_TRUE(loud(4799));
  EXPECT_FALSE(loud(4800));
}

}  // namespace
