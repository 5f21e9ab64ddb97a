/*
 * Builds a table from weapon name to controller key by scanning the entries of one JSON object and
 * cutting the name out of each matching file path. The table is cached and look-ups go through it.
 * A change of asset root refills it in place, which ends the life of pointers handed out before.
 */
#include "game/core/AnimationSets.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace game {
namespace {

constexpr std::string_view kWeaponsFolder = "soldier/weapons/";
constexpr std::string_view kControllerEnding = ".controller.json";

std::vector<AnimationSet> readSets() {
  std::vector<AnimationSet> sets;
  std::string text;
  if (!eng::Resources::readText("animations/controllers.json", text)) {
    eng::log::error("No animation sets: animations/controllers.json is missing");
    return sets;
  }
  // With exceptions off, malformed text yields a discarded value, which the object test below also
  // turns away.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) {
    eng::log::error("No animation sets: animations/controllers.json does not read");
    return sets;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_string()) continue;
    const std::string file = it.value().get<std::string>();
    // The size test comes first: it keeps the subtraction from wrapping and refuses an empty
    // weapon name. Folder and ending take 16 characters each, so a 38-character path leaves a name
    // of 6.
    if (file.size() <= kWeaponsFolder.size() + kControllerEnding.size() || file.rfind(kWeaponsFolder, 0) != 0 ||
        file.compare(file.size() - kControllerEnding.size(), kControllerEnding.size(), kControllerEnding) != 0)
      continue;
    std::string weapon = file.substr(kWeaponsFolder.size(), file.size() - kWeaponsFolder.size() - kControllerEnding.size());
    sets.push_back({std::move(weapon), it.key()});
  }
  std::sort(sets.begin(), sets.end(), [](const AnimationSet& a, const AnimationSet& b) { return a.weapon < b.weapon; });
  return sets;
}

}  // namespace

const std::vector<AnimationSet>& AnimationSets() {
  static std::string root;
  static bool read = false;
  static std::vector<AnimationSet> sets;
  // A failed read counts as read too, so its empty table stays until the root changes.
  if (!read || root != eng::Resources::assetRoot()) {
    root = eng::Resources::assetRoot();
    read = true;
    sets = readSets();
  }
  return sets;
}

const char* AnimatorControllerFor(std::string_view weaponName) {
  // Every row is tested; the names are distinct, so at most one matches.
  const char* found = nullptr;
  for (const AnimationSet& row : AnimationSets())
    if (weaponName == row.weapon) found = row.controller.c_str();
  return found;
}

}  // namespace game
