#include "engine/core/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <SDL2/SDL.h>

namespace eng {
namespace {
std::string& rootRef() {
  static std::string r;
  return r;
}
}  // namespace

const std::string& Resources::assetRoot() {
  std::string& r = rootRef();
  if (r.empty()) {
    namespace fs = std::filesystem;
    // Found at run time, never compiled in: beside the binary (the build tree links its assets there),
    // then the install prefix's share folder, then the working folder. SDL knows where the binary is on
    // every platform it runs on.
    std::vector<fs::path> candidates;
    if (const char* env = SDL_getenv("NIGHTFALL_ASSETS"); env && *env) candidates.emplace_back(env);
    if (char* base = SDL_GetBasePath()) {
      fs::path dir(base);
      SDL_free(base);
      candidates.push_back(dir / "assets");
      candidates.push_back(dir / ".." / "share" / "nightfall" / "assets");
    }
    candidates.emplace_back("assets");
    std::error_code ec;
    for (const fs::path& p : candidates)
      if (fs::is_directory(p, ec)) {
        r = p.lexically_normal().string();
        break;
      }
    if (r.empty()) r = "assets";
  }
  return r;
}

void Resources::setAssetRoot(std::string root) { rootRef() = std::move(root); }

std::string Resources::assetPath(const std::string& relative) { return assetRoot() + "/" + relative; }

bool Resources::readText(const std::string& relative, std::string& out) {
  std::ifstream in(assetPath(relative), std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::cache() {
  static std::map<Key, std::shared_ptr<void>> c;
  return c;
}

std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::loaders() {
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> l;
  return l;
}

}  // namespace eng
