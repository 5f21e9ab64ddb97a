// Audio sources and the channel pool, run against both backends: silent tracking (headless) and
// a real SDL_mixer on SDL's "dummy" driver. A game must behave the same with either.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"

namespace {

using eng::AudioClip;
using eng::AudioDevice;
using eng::AudioSource;
using eng::AudioSystem;
using eng::ClipPtr;
using eng::Engine;
using eng::Object;

// Builds a mono 330 Hz sine of the given length at 0.3 amplitude. Only the length matters to most
// tests here, since it decides how long a voice counts as playing.
ClipPtr tone(float seconds, const char* name = "tone") {
  const size_t n = static_cast<size_t>(seconds * eng::kAudioRate);
  std::vector<float> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = 0.3f * std::sin(2 * M_PI * 330 * i / eng::kAudioRate);
  return std::make_shared<AudioClip>(name, 1, std::move(s));
}

enum class Backend { Silent, Mixer };

// Each TEST_P below runs once per backend. Expectations outside an `if (mixer())` block must
// therefore hold for both.
class Sources : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Mixer) {
      // SDL reads the driver name when audio is initialised, so this has to come before open().
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      ASSERT_TRUE(AudioDevice::open());
    } else {
      AudioDevice::openSilent();
    }
    obj = Object::create("Speaker");
    src = obj->addComponent<AudioSource>();
    src->clip = half;
  }
  void TearDown() override {
    // The device is static state shared by all tests, unlike the engine, which is made anew for
    // each. Volume and mute go back to their defaults here so that one test's settings don't leak
    // into the next.
    AudioDevice::close();
    AudioDevice::setMasterVolume(1);
    AudioDevice::setMuted(false);
  }
  bool mixer() const { return GetParam() == Backend::Mixer; }
  AudioSystem& sys() { return AudioSystem::of(engine); }
  // Runs whole frames of 1/100 s until this much more game time has passed.
  void wait(double seconds) { engine.runUntil(engine.time().time + seconds, 0.01); }

  Engine engine;
  ClipPtr half = tone(0.5f), shortClip = tone(0.1f, "short");
  // Set in SetUp and not deleted by the fixture. Once a test has destroyed obj and run a frame,
  // both pointers dangle.
  Object* obj = nullptr;
  AudioSource* src = nullptr;
};

TEST_P(Sources, PlaysForTheClipsLengthOfGameTime) {
  src->play();
  EXPECT_TRUE(src->isPlaying());
  wait(0.45);
  EXPECT_TRUE(src->isPlaying());
  wait(0.1);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(sys().playingCount(), 0);
}

TEST_P(Sources, PitchThreePlaysForAThirdOfTheTime) {
  src->pitch = 3;
  src->play();
  // 0.5 s at pitch 3 lasts about 0.167 s, so 0.15 s is still inside it.
  wait(0.15);
  EXPECT_TRUE(src->isPlaying());
  wait(0.03);  // 0.18 s: past a third of 0.5 s
  EXPECT_FALSE(src->isPlaying());
}

TEST_P(Sources, PlayRestartsTheClipButLeavesOneShotsAlone) {
  src->play();
  src->playOneShot(shortClip, 0.5f);
  EXPECT_EQ(sys().playingCount(), 2);
  wait(0.3);
  // Restarted at 0.3 s, the clip now ends at 0.8 s. Without the restart it would have ended at 0.5
  // s, which is why the check at 0.7 s tells the two apart.
  src->play();
  EXPECT_EQ(sys().playingCount(), 1);  // the one-shot has ended; the clip started again
  wait(0.4);                           // 0.7 s after the first play
  EXPECT_TRUE(src->isPlaying());
  src->playOneShot(shortClip);
  // The one-shot started just before is cut off too: stop() ends every voice of the source, while
  // play() replaces only the clip's own.
  src->stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(sys().playingCount(), 0);
}

TEST_P(Sources, LoopPlaysOnUntilStopped) {
  src->loop = true;
  src->play();
  // Four times the clip's length.
  wait(2);
  EXPECT_TRUE(src->isPlaying());
  src->stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_P(Sources, OneShotsOverlapAndCountAsPlaying) {
  src->playOneShot(shortClip);
  src->playOneShot(half);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(sys().playingCount(), 2);
  wait(0.2);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(sys().playingCount(), 1);
}

TEST_P(Sources, MutedSourceStillPlaysSilently) {
  src->mute = true;
  src->play();
  EXPECT_TRUE(src->isPlaying());
  if (mixer()) {
    // A volume of -1 only queries the channel. Voice ids count from 1 in each new engine, so 1 is
    // the voice play() just started.
    EXPECT_EQ(Mix_Volume(sys().channelOf(1), -1), 0) << "channel of the first voice";
  }
}

TEST_P(Sources, DisablingDeactivatingOrDestroyingStopsEverything) {
  eng::log::Capture cap;
  src->play();
  src->setEnabled(false);
  EXPECT_FALSE(src->isPlaying());
  src->play();  // a disabled source does not play, and says so
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(cap.contains("Audio: play on the disabled audio source of Speaker"));

  src->setEnabled(true);
  // A one-shot this time, so deactivation is shown to stop those as well.
  src->playOneShot(half);
  obj->setActive(false);
  EXPECT_FALSE(src->isPlaying());

  obj->setActive(true);
  src->play();
  eng::destroy(obj);
  // Destruction waits for the end of the frame. Afterwards src is gone, so the count is asked of
  // the system.
  engine.runFrames(1);
  EXPECT_EQ(sys().playingCount(), 0);
}

TEST_P(Sources, PlayOnAwakeSoundsEachTimeAPooledObjectIsReused) {
  Object* pooled = Object::create("Casing");
  // Inactive before the source is added, so clip and playOnAwake are in place before the first
  // activation can trigger them.
  pooled->setActive(false);
  auto* s = pooled->addComponent<AudioSource>();
  s->clip = shortClip;
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  for (int use = 0; use < 2; ++use) {
    pooled->setActive(true);
    EXPECT_TRUE(s->isPlaying()) << use;
    // Outlasts the 0.1 s clip, so the second round's sound can only come from the second
    // activation.
    wait(0.2);
    pooled->setActive(false);
  }
}

TEST_P(Sources, NothingToPlayIsHarmless) {
  src->clip = nullptr;
  src->play();
  EXPECT_FALSE(src->isPlaying());
  src->playOneShot(nullptr);
  // The clip is put back so that pitch alone is what keeps the source silent.
  src->clip = half;
  src->pitch = 0;  // a stopped tape: nothing sounds
  src->play();
  EXPECT_FALSE(src->isPlaying());
  src->pitch = -2;
  src->playOneShot(half);
  EXPECT_FALSE(src->isPlaying());
  // Id 0 means no voice was started.
  EXPECT_EQ(sys().playOneShot(std::make_shared<AudioClip>("empty", 1, std::vector<float>{})), 0u);
}

TEST_P(Sources, RapidFireNeverRunsOutOfChannels) {
  // A looping engine hum stays while a rifle's shots outnumber the channels.
  Object* hum = Object::create("Hum");
  auto* loop = hum->addComponent<AudioSource>();
  loop->clip = half;
  loop->loop = true;
  loop->play();
  std::vector<eng::VoiceId> shots;
  // Two shots per turn make six times as many sounds as there are channels.
  for (int i = 0; i < 3 * AudioDevice::kChannels; ++i) {
    src->playOneShot(half);
    shots.push_back(sys().playOneShot(half, 0.5f));
    ASSERT_TRUE(sys().isPlaying(shots.back())) << i;  // the newest always sounds
    ASSERT_LE(sys().playingCount(), AudioDevice::kChannels);
    if (mixer()) {
      ASSERT_LE(Mix_Playing(-1), AudioDevice::kChannels);
    }
    if (i % 8 == 0) engine.runFrames(1);
  }
  // The hum is the oldest voice of all, so it would have been the first to go if age alone
  // decided.
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_FALSE(sys().isPlaying(shots.front()));  // the oldest gave way
  EXPECT_EQ(sys().playingCount(), AudioDevice::kChannels);
  if (mixer()) {
    EXPECT_EQ(Mix_Playing(-1), AudioDevice::kChannels);
  }
}

TEST_P(Sources, VolumeAndMasterReachTheMixerWhilePlaying) {
  src->volume = 0.5f;
  src->play();
  const int ch = sys().channelOf(1);
  // Holds for the silent backend too: its voices also occupy numbered channels.
  ASSERT_GE(ch, 0);
  src->volume = 0.25f;  // a fade: applies to the sound already playing
  engine.runFrames(1);
  AudioDevice::setMasterVolume(0.5f);
  AudioDevice::setMuted(true);
  EXPECT_FLOAT_EQ(AudioDevice::masterVolume(), 0.5f);
  if (mixer()) {
    // 0.25 of SDL_mixer's full volume of 128. The master volume is not multiplied into the
    // channel.
    EXPECT_EQ(Mix_Volume(ch, -1), 32);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
  }
  AudioDevice::setMuted(false);
  if (mixer()) {
    // Muting left the stored master volume alone, so unmuting brings back 0.5 x 128 = 64.
    EXPECT_EQ(Mix_MasterVolume(-1), 64);
  }
  EXPECT_TRUE(src->isPlaying());
}

// The lambda names each variant, giving tests such as
// Backends/Sources.LoopPlaysOnUntilStopped/Mixer.
INSTANTIATE_TEST_SUITE_P(Backends, Sources, ::testing::Values(Backend::Silent, Backend::Mixer),
                         [](const auto& info) { return info.param == Backend::Silent ? "Silent" : "Mixer"; });

TEST(Device, WithNoSoundDeviceTheGameStaysSilentAndKeepsTime) {
  eng::log::Capture cap;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(AudioDevice::open());
  // Put back at once, before any later test opens a device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(AudioDevice::isOpen());
  ASSERT_EQ(cap.lines().size(), 1u);
  // The part in brackets is SDL's own error text, so this line depends on SDL's wording.
  EXPECT_EQ(cap.lines()[0].text, "Audio: no sound device (Audio target 'no-such-driver' not available); playing silently");
  Engine engine;
  Object* o = Object::create("Speaker");
  auto* s = o->addComponent<AudioSource>();
  s->clip = tone(0.2f);
  s->play();
  EXPECT_TRUE(s->isPlaying());
  // 25 frames of 0.01 s make 0.25 s, past the clip's 0.2 s.
  engine.runFrames(25, 0.01);
  EXPECT_FALSE(s->isPlaying());
}

TEST(Device, ClosingWhilePlayingAndReopeningIsSafe) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Engine engine;
  ASSERT_TRUE(AudioDevice::open());
  Object* o = Object::create("Speaker");
  auto* s = o->addComponent<AudioSource>();
  // Long enough that the voice is still being timed when the device is reopened.
  s->clip = tone(1);
  s->play();
  AudioDevice::close();
  EXPECT_TRUE(s->isPlaying());  // still timed, now silently
  ASSERT_TRUE(AudioDevice::open());
  engine.runFrames(2);
  s->playOneShot(s->clip);  // the old voice's channel is not touched on the new device
  // Only the new one-shot sounds: the voice from before the close is not resumed on the reopened
  // mixer.
  EXPECT_EQ(Mix_Playing(-1), 1);
  AudioDevice::close();
}

}  // namespace
