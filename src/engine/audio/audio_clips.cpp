/*
 * Keeps one shared clip per recipe name in soundBank, in a map built on first use with the clips
 * still unmade. get hands out these clips, whose samples appear when first read, while
 * synthesiseAll reads them all ahead of time. has, names and synthesise go straight to the recipes
 * and leave the map alone.
 */
#include "engine/audio/audio_clips.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"

namespace eng {
namespace {

struct Bank {
  // std::less<> lets get look up a string_view without building a std::string.
  std::map<std::string, ClipPtr, std::less<>> clips;
  bool made = false;
  double milliseconds = 0;
};

// Every clip, each made when it is first heard (see AudioClip::lazy).
Bank& bank() {
  static Bank b = [] {
    Bank n;
    for (const SoundRecipe& r : soundBank()) n.clips[r.name] = AudioClip::lazy(r.name, r.make);
    return n;
  }();
  return b;
}

}  // namespace

void AudioClips::synthesiseAll() {
  Bank& b = bank();
  if (b.made) return;
  const auto start = std::chrono::steady_clock::now();
  // Asking for the frame count is what forces a lazy clip to run its recipe.
  for (const auto& [name, clip] : b.clips) clip->frames();
  // Clips already heard are not made again, so the time covers only those still unmade.
  b.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  b.made = true;
  // Nothing logged: this runs on a thread of its own in a windowed game.
}

double AudioClips::synthesisMilliseconds() { return bank().milliseconds; }

ClipPtr AudioClips::get(std::string_view name) {
  const Bank& b = bank();
  auto it = b.clips.find(name);
  if (it != b.clips.end()) return it->second;
  log::warn("Audio: no clip named " + std::string(name));
  return nullptr;
}

bool AudioClips::has(std::string_view name) {
  for (const SoundRecipe& r : soundBank())
    if (r.name == name) return true;
  return false;
}

std::vector<std::string> AudioClips::names() {
  std::vector<std::string> out;
  for (const SoundRecipe& r : soundBank()) out.push_back(r.name);
  return out;
}

std::shared_ptr<AudioClip> AudioClips::synthesise(std::string_view name) {
  for (const SoundRecipe& r : soundBank())
    if (r.name == name) return r.make();
  return nullptr;
}

}  // namespace eng
