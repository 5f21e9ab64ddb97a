#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/resources.h"

namespace eng {

SpriteAtlas::SpriteAtlas(std::string folder) : folder_(std::move(folder)) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = fs::path(Resources::assetPath("sprites")) / folder_;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".svg") names_.push_back(it->path().stem().string());
  std::sort(names_.begin(), names_.end());
}

std::string SpriteAtlas::getSprite(const std::string& name) const {
  std::string key = name;
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".svg") == 0) key.resize(key.size() - 4);
  if (!std::binary_search(names_.begin(), names_.end(), key)) return "";
  return folder_.empty() ? key : folder_ + "/" + key;
}

}  // namespace eng
