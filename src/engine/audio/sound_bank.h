#pragma once
// The recipes of the game's sounds: each makes one clip from a fixed seed, so every start of the
// game hears the same sounds. AudioClips runs them and keeps the results.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

struct SoundRecipe {
  std::string name;
  std::function<std::shared_ptr<AudioClip>()> make;
};

// Every recipe, in a fixed order.
const std::vector<SoundRecipe>& soundBank();

}  // namespace eng
