/*
 * Lists a folder's .svg names once, then answers lookups from that sorted list alone.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>

#include "engine/core/resources.h"

namespace eng {

SpriteAtlas::SpriteAtlas(std::string folder) : folder_(std::move(folder)) {
  std::string dir = folder_.empty() ? "sprites" : "sprites/" + folder_;
  // Cuts the folder, its slash and the four-character extension: "sprites/ui/a.svg" in
  // "sprites/ui" gives "a".
  for (const std::string& file : Resources::list(dir, ".svg", false))
    names_.push_back(file.substr(dir.size() + 1, file.size() - dir.size() - 1 - 4));
  // getSprite's binary search needs this order.
  std::sort(names_.begin(), names_.end());
}

std::string SpriteAtlas::getSprite(const std::string& name) const {
  std::string key = name;
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".svg") == 0) key.resize(key.size() - 4);
  if (!std::binary_search(names_.begin(), names_.end(), key)) return "";
  return folder_.empty() ? key : folder_ + "/" + key;
}

}  // namespace eng
