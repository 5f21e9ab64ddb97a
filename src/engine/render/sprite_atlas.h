#pragma once
// A sprite atlas: the sprites of one folder under assets/sprites, looked up by name. Names are
// the file names without ".svg"; sprite paths are what SpriteRenderer::sprite takes.
#include <string>
#include <vector>

namespace eng {

class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  // Lists assets/sprites/<folder> (not its subfolders) once.
  explicit SpriteAtlas(std::string folder);

  const std::string& folder() const { return folder_; }
  // "folder/name" when the atlas holds that sprite ("name.svg" also matches), else "".
  std::string getSprite(const std::string& name) const;
  bool has(const std::string& name) const { return !getSprite(name).empty(); }
  int spriteCount() const { return static_cast<int>(names_.size()); }
  // Sorted by name.
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::string folder_;
  std::vector<std::string> names_;
};

}  // namespace eng
