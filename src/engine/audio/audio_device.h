#pragma once
// The sound output: SDL2_mixer on the system's device, or nothing at all. Without a device every
// sound is still tracked (sources report playing for the clip's length) but nothing is heard, so
// the game behaves the same headless, on a machine with no sound card, and in tests.
//
// One process has one device; the master volume and mute belong to it and hold across reopening.
namespace eng {

class AudioClip;

class AudioDevice {
 public:
  // Mixer channels: at most this many sounds play at once (the oldest one-shot gives way).
  static constexpr int kChannels = 32;

  // Opens the system's sound device (stereo, 44100 Hz, mixed in float through a limiter). When none opens, logs why and plays
  // silently; returns whether a device is open.
  static bool open();
  // No output at all (headless runs).
  static void openSilent();
  // Stops every sound and releases the device; sounds played afterwards are silent.
  static void close();

  // A mixer is running (a real device, or SDL's "dummy" driver in tests).
  static bool isOpen();

  // 0..1 over every sound; mute silences without losing the volume. Both apply at once to what is
  // playing.
  static void setMasterVolume(float volume);
  static float masterVolume();
  static void setMuted(bool muted);
  static bool muted();

  // For the audio system. Volumes are 0..1; nothing happens while no mixer is open.
  static bool playOnChannel(int channel, const AudioClip& clip, bool loop, float volume);
  static void setChannelVolume(int channel, float volume);
  static void haltChannel(int channel);
  static bool channelPlaying(int channel);
  // Counts reopenings, so channel numbers from an earlier device are known to be stale.
  static int generation();

 private:
  static void applyMaster();
};

}  // namespace eng
