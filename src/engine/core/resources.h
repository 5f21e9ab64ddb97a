#pragma once
// Resources by path with a cache: each kind registers a loader; a path loads once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Resources {
 public:
  // The assets folder: NIGHTFALL_ASSETS, else assets/ beside the binary, else the install prefix's
  // share/nightfall/assets, else ./assets (see resources.cpp).
  static const std::string& assetRoot();
  static void setAssetRoot(std::string root);
  static std::string assetPath(const std::string& relative);
  // Reads a whole asset through SDL's file layer (which also reads a phone package's assets).
  static bool readText(const std::string& relative, std::string& out);
  // Reads a whole file at `path` (not under the asset root) through SDL's file layer.
  static bool readFile(const std::string& path, std::string& out);
  // The asset files below `folder` ("sprites/ui"; "" for all) ending in `extension`, as paths
  // relative to the asset root, sorted; `recursive` false keeps the folder's own files only. They
  // come from the asset manifest, which the build writes (a phone package has no folders to list);
  // an asset root without one (a test's own tree) is listed instead.
  static std::vector<std::string> list(const std::string& folder, const std::string& extension, bool recursive);
  // Forgets the manifest read for the current root (after its files change).
  static void reloadManifest();

  template <class T>
  static void registerLoader(std::function<std::shared_ptr<T>(const std::string&)> loader) {
    loaders()[typeid(T)] = [loader](const std::string& p) -> std::shared_ptr<void> { return loader(p); };
  }
  // The cached resource; nullptr when no loader knows the path.
  template <class T>
  static std::shared_ptr<T> load(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    auto& c = cache();
    auto it = c.find(key);
    if (it != c.end()) return std::static_pointer_cast<T>(it->second);
    auto l = loaders().find(typeid(T));
    if (l == loaders().end()) return nullptr;
    auto r = l->second(path);
    if (r) c[key] = r;
    return std::static_pointer_cast<T>(r);
  }
  template <class T>
  static void put(const std::string& path, std::shared_ptr<T> r) {
    cache()[std::make_pair(std::type_index(typeid(T)), path)] = std::move(r);
  }
  static void clearCache() { cache().clear(); }
  static size_t cachedCount() { return cache().size(); }

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<Key, std::shared_ptr<void>>& cache();
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& loaders();
};

}  // namespace eng
