#include "engine/core/resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    if (const char* env = std::getenv("NIGHTFALL_ASSETS"); env && fs::is_directory(env)) {
      r = env;
    } else if (fs::is_directory(NF_ASSET_DIR)) {
      r = NF_ASSET_DIR;
    } else {
      std::error_code ec;
      fs::path exe = fs::read_symlink("/proc/self/exe", ec);
      for (fs::path p : {exe.parent_path() / "assets", exe.parent_path() / "../share/nightfall/assets",
                         fs::path("assets")})
        if (fs::is_directory(p)) {
          r = p.string();
          break;
        }
      if (r.empty()) r = "assets";
    }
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
