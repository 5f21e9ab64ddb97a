/*
 * Finds the asset folder, reads files through SDL and lists assets by folder and extension. The
 * root is searched for on first use and then kept; paths, manifest and listings build on it. A
 * listing comes from the manifest when there is one, else from walking the folder. Root, manifest,
 * resource cache and loaders are static state shared by the whole process.
 */
#include "engine/core/resources.h"

#include <algorithm>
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
  // Empty means not looked up yet, so setting an empty root makes the next call search again.
  if (r.empty()) {
    namespace fs = std::filesystem;
    // Found at run time, never compiled in: beside the binary (the build tree links its assets there),
    // then the install prefix's share folder, then the working folder. SDL knows where the binary is on
    // every platform it runs on.
    std::vector<fs::path> candidates;
    // The variable is only the first candidate: if it doesn't name a directory, the search goes
    // on.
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
    // Even with nothing found the root becomes non-empty, so the search isn't repeated on every
    // call.
    if (r.empty()) r = "assets";
  }
  return r;
}

void Resources::setAssetRoot(std::string root) {
  rootRef() = std::move(root);
  // Drops the cached manifest so the next list() reads the one for the new root. Resources already
  // in the cache stay there.
  reloadManifest();
}

std::string Resources::assetPath(const std::string& relative) { return assetRoot() + "/" + relative; }

bool Resources::readText(const std::string& relative, std::string& out) { return readFile(assetPath(relative), out); }

bool Resources::readFile(const std::string& path, std::string& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  // On a failed open, out keeps its old content; it is cleared only after this point.
  if (!rw) return false;
  out.clear();
  char buf[16384];
  for (size_t n; (n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0;) out.append(buf, n);
  SDL_RWclose(rw);
  return true;
}

namespace {

struct Manifest {
  std::string root;  // the asset root it was read for
  bool loaded = false;
  bool present = false;
  std::vector<std::string> files;  // sorted, relative to the root, '/' separated
};
Manifest& manifest() {
  static Manifest m;
  return m;
}

// The manifest sits in the asset root (an install, a phone package); the build tree keeps it beside
// the binary, since its assets folder is a link to the sources.
bool readManifest(const std::string& root, std::vector<std::string>& files) {
  std::vector<std::string> places{root + "/manifest.txt"};
  if (char* base = SDL_GetBasePath()) {
    std::string dir(base);
    SDL_free(base);
    namespace fs = std::filesystem;
    std::error_code ec;
    // The manifest beside the binary describes only the assets folder there, so it counts only
    // when the root is that same folder. With the error_code overload a missing path gives false
    // instead of throwing.
    if (fs::equivalent(fs::path(dir) / "assets", fs::path(root), ec)) places.push_back(dir + "assets.manifest");
  }
  for (const std::string& place : places) {
    std::string text;
    if (!Resources::readFile(place, text)) continue;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // Lines of a file with CRLF endings keep the '\r' after getline; left in, it would break the
      // extension match.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] != '#') files.push_back(line);
    }
    std::sort(files.begin(), files.end());
    // The first manifest that opens wins, even an empty one; the places aren't merged.
    return true;
  }
  return false;
}

}  // namespace

void Resources::reloadManifest() { manifest() = Manifest{}; }

std::vector<std::string> Resources::list(const std::string& folder, const std::string& extension, bool recursive) {
  Manifest& m = manifest();
  const std::string& root = assetRoot();
  // The manifest is read once per root. A missing one is remembered too, in present, so a manifest
  // added later is seen only after reloadManifest.
  if (!m.loaded || m.root != root) {
    m = Manifest{};
    m.root = root;
    m.loaded = true;
    m.present = readManifest(root, m.files);
  }
  std::string prefix = folder.empty() ? "" : folder + "/";
  auto wanted = [&](const std::string& rel) {
    if (rel.compare(0, prefix.size(), prefix) != 0) return false;
    if (rel.size() < extension.size() || rel.compare(rel.size() - extension.size(), extension.size(), extension) != 0)
      return false;
    // The search starts after the prefix, so only deeper folders count. With folder "sprites" and
    // recursive false, "sprites/a.png" passes and "sprites/ui/b.png" doesn't.
    return recursive || rel.find('/', prefix.size()) == std::string::npos;
  };
  std::vector<std::string> out;
  if (m.present) {
    for (const std::string& rel : m.files)
      if (wanted(rel)) out.push_back(rel);
    return out;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path base(root);
  // A folder that can't be opened sets ec, so the loop is skipped and the list comes back empty.
  for (auto it = fs::recursive_directory_iterator(base / folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = fs::relative(it->path(), base, ec).generic_string();
    if (wanted(rel)) out.push_back(rel);
  }
  // Directory order is unspecified; sorting gives the same order as the manifest path.
  std::sort(out.begin(), out.end());
  return out;
}

// The key holds the type as well as the path, so one path can be cached as two kinds of resource.
// load() stores no null results, so a failed load is tried again next time.
std::map<Resources::Key, std::shared_ptr<void>>& Resources::cache() {
  static std::map<Key, std::shared_ptr<void>> c;
  return c;
}

// A local static is built on first use, so loaders can be registered during static initialization
// of other files.
std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::loaders() {
  static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> l;
  return l;
}

}  // namespace eng
