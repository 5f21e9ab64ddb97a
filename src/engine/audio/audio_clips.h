#pragma once
// The game's sounds by name, each synthesised once, when first heard (or all at once by
// synthesiseAll), and shared. No recorded assets: every clip is made from seeded noise and oscillators.
//
// Names: shot_small, shot_medium, shot_large, shot_shotgun, shot_suppressed (voiced for pitch 3,
// the way suppressed weapons play it), casing_1..3, ricochet_1..3, flesh_hit_1..3, footstep_1..4,
// mag_out, mag_in, bolt_back, bolt_forward, slide_back, slide_forward, shell_insert, pump,
// empty_click, knife_swing, knife_hit, kick, grenade_pin, grenade_bounce, explosion, pickup,
// ui_click, ui_back, ui_buy, level_up, wave_start, zombie_groan_1..3, zombie_hit, player_hurt.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

class AudioClips {
 public:
  // The clip of this name; nullptr and a log line for a name that does not exist.
  static ClipPtr get(std::string_view name);
  static bool has(std::string_view name);
  // Every name, in a fixed order.
  static std::vector<std::string> names();
  // Makes every clip now (a windowed game does this on a thread at start, so no frame waits for
  // a first shot's sound). Runs once; safe beside gets and plays on the main thread.
  static void synthesiseAll();
  // How long synthesiseAll took, in milliseconds (0 before it has run).
  static double synthesisMilliseconds();
  // A freshly made copy of a clip, bypassing the cache; nullptr for an unknown name.
  static std::shared_ptr<AudioClip> synthesise(std::string_view name);
};

}  // namespace eng
