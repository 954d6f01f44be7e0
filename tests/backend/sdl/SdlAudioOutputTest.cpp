/*
 * Checks which SDL_mixer channels the audio output gives to sources, and at what volume they play.
 * AudioSource calls reach the output through the process-wide current AudioOutput, which the
 * fixture sets, and the tests then ask the output which channels a source holds. The last test
 * calls an output that failed to open directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl/SdlAudioOutput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "support/HostOnly.h"
#include "support/TempDir.h"

namespace sdl {
namespace {

// A mono 16-bit tone, long enough to be still playing when checked.
void WriteWav(const std::string& path, double seconds) {
  const uint32_t rate = 22050;
  const auto samples = static_cast<uint32_t>(rate * seconds);
  std::vector<int16_t> pcm(samples);
  // A step of 0.05 radians at 22050 samples a second is a tone of about 175 Hz, at roughly a
  // quarter of full scale.
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
  std::ofstream out(path, std::ios::binary);
  // Numbers are written in the machine's own byte order, which matches WAV's only on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = samples * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36. Five seconds is 110250 samples or 220500 bytes, so 220536 is
  // written.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

class SdlAudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_HOST("an audio device");
    // The final 0 keeps a driver already chosen in the environment. It must be set before the
    // output is constructed and opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WriteWav(dir_.path() + "/blup.wav", 5);
    WriteWav(dir_.path() + "/music.wav", 5);
    output_ = std::make_unique<SdlAudioOutput>();
    ASSERT_TRUE(output_->IsOpen());
    engine::AudioOutput::SetCurrent(output_.get());
    blup_ = engine::AudioClip::Load(dir_.path() + "/blup.wav");
    music_.clip = engine::AudioClip::Load(dir_.path() + "/music.wav");
    music_.loop = true;
  }
  // GoogleTest runs this even when SetUp skipped, so it must work with no output made. The output
  // is detached here while it still exists; the sources are declared after it and so are destroyed
  // before it.
  void TearDown() override {
    engine::AudioOutput::SetCurrent(nullptr);
    sfx_.Stop();
    music_.Stop();
  }

  testsupport::TempDir dir_;
  engine::LogCapture log_;
  std::unique_ptr<SdlAudioOutput> output_;
  std::shared_ptr<engine::AudioClip> blup_;
  engine::AudioSource sfx_;
  engine::AudioSource music_;
};

TEST_F(SdlAudioOutputTest, OneShotsOverlapOnFreeChannels) {
  sfx_.PlayOneShot(blup_);
  sfx_.PlayOneShot(blup_);
  sfx_.PlayOneShot(blup_);
  const std::vector<int> channels = output_->ChannelsOf(sfx_);
  ASSERT_EQ(channels.size(), 3u);
  EXPECT_NE(channels[0], channels[1]);
  EXPECT_NE(channels[1], channels[2]);
  for (int channel : channels) EXPECT_TRUE(Mix_Playing(channel));
}

TEST_F(SdlAudioOutputTest, MusicLoopsOnItsOwnChannelWhichOneShotsNeverTake) {
  music_.Play();
  const int channel = output_->ChannelOf(music_);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  // Twenty shots go well past SDL_mixer's default of 8 channels, so they can neither be dropped
  // nor take the music's channel.
  for (int i = 0; i < 20; ++i) sfx_.PlayOneShot(blup_);
  for (int shot : output_->ChannelsOf(sfx_)) EXPECT_NE(shot, channel);
  EXPECT_EQ(output_->ChannelsOf(sfx_).size(), 20u);
  // Playing again restarts on the same channel.
  music_.Play();
  EXPECT_EQ(output_->ChannelOf(music_), channel);
  music_.Stop();
  EXPECT_EQ(output_->ChannelOf(music_), -1);
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(SdlAudioOutputTest, MuteSilencesWithoutStoppingAndUnmuteRestores) {
  music_.volume = 0.5f;
  music_.Play();
  music_.PlayOneShot(blup_);
  const int channel = output_->ChannelOf(music_);
  // Half of MIX_MAX_VOLUME, 128, is 64.
  EXPECT_EQ(output_->ChannelVolume(channel), MIX_MAX_VOLUME / 2);
  music_.SetMute(true);
  // The looping clip and the one-shot belong to the same source, so muting has to reach both
  // channels.
  ASSERT_EQ(output_->ChannelsOf(music_).size(), 2u);
  for (int c : output_->ChannelsOf(music_)) {
    EXPECT_TRUE(Mix_Playing(c));
    EXPECT_EQ(output_->ChannelVolume(c), 0);
  }
  // Started while muted: silent too.
  music_.PlayOneShot(blup_);
  for (int c : output_->ChannelsOf(music_)) EXPECT_EQ(output_->ChannelVolume(c), 0);
  music_.SetMute(false);
  EXPECT_EQ(output_->ChannelOf(music_), channel);
  EXPECT_EQ(output_->ChannelVolume(channel), MIX_MAX_VOLUME / 2);
}

TEST_F(SdlAudioOutputTest, UnreadableClipIsReportedOnceAndStaysSilent) {
  std::ofstream(dir_.path() + "/broken.wav") << "not a sound";
  // Loading succeeds although the content is no sound; the failure shows only on playing, and the
  // second attempt must not warn again.
  auto broken = engine::AudioClip::Load(dir_.path() + "/broken.wav");
  ASSERT_TRUE(broken);
  sfx_.PlayOneShot(broken);
  sfx_.PlayOneShot(broken);
  EXPECT_TRUE(output_->ChannelsOf(sfx_).empty());
  int warnings = 0;
  for (const engine::LogLine& line : log_.Lines()) warnings += line.text.find("'broken'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

// The shipped sounds are Ogg Vorbis: each one the settings name decodes
// and plays, in every target the tests run in.
TEST_F(SdlAudioOutputTest, EveryShippedSoundPlays) {
  const std::string sounds = engine::FileSystem::Combine(engine::FileSystem::AssetsPath(), "Sounds");
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(sounds)) {
    auto clip = engine::AudioClip::Load(entry.path().string());
    ASSERT_TRUE(clip) << entry.path();
    engine::AudioSource source;
    source.PlayOneShot(clip);
    EXPECT_FALSE(output_->ChannelsOf(source).empty()) << entry.path();
    // Frees the channel before the next file, so the number of sounds can't use the channels up.
    source.Stop();
    ++played;
  }
  // Keeps the test from passing on a folder that is nearly empty.
  EXPECT_GE(played, 8);
  EXPECT_EQ(log_.Count("can't be played"), 0) << ::testing::PrintToString(log_.Texts());
}

TEST(SdlAudioOutputNoDeviceTest, WithoutADeviceWarnsOnceAndIgnoresEverything) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because the setenv below may invalidate the pointer getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  {
    SdlAudioOutput output;
    EXPECT_FALSE(output.IsOpen());
    engine::AudioSource source;
    source.clip = std::make_shared<engine::AudioClip>("x", "/nonexistent.wav");
    output.Play(source);
    output.PlayOneShot(source, source.clip);
    output.MuteChanged(source);
    output.Stop(source);
  }
  // Opening without a device gives the single warning. The four calls and the output's
  // destruction, all within the block above, must add nothing.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace sdl
