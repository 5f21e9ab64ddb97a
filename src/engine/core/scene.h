#pragma once
// Scenes: a build list of named builders, loaded at a frame boundary.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;
class SceneManager;

// A handle remembers its scene; its name reads as "" once that scene is unloaded, even when a
// scene of the same name is loaded again.
class Scene {
 public:
  Scene() = default;
  // A reference into the build list (or an empty name): no copy for callers that only compare it.
  const std::string& name() const;
  int buildIndex() const;
  bool isLoaded() const;
  int id() const { return id_; }
  bool operator==(const Scene& o) const { return id_ == o.id_; }

 private:
  friend class SceneManager;
  explicit Scene(int id) : id_(id) {}
  int id_ = 0;
};

// Progress of a background load.
struct AsyncLoad {
  float progress = 0;  // 0..1
  bool isDone = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // The build list: index = order of registration.
  void add(std::string name, Builder builder);
  void clear() { list_.clear(); }
  int count() const { return static_cast<int>(list_.size()); }
  int indexOf(const std::string& name) const;
  const std::string& nameAt(int index) const;

  // Loads at the next frame boundary (end of the current frame). Unknown names log and do nothing.
  void load(const std::string& name);
  void load(int index);
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);
  std::shared_ptr<AsyncLoad> loadAsync(int index);
  // Loads right now (tests and start-up): destroys the old scene's objects and builds the new one.
  void loadNow(int index);
  void loadNow(const std::string& name);

  Scene active() const { return Scene(activeId_); }
  const std::string& nameOf(int id) const;
  int buildIndexOf(int id) const;
  bool pendingLoad() const { return pending_ >= 0; }

  // Called by the engine at the end of a frame.
  void applyPending();
  // Game-wide hook after each scene is built (the app uses it for logging).
  std::function<void(const std::string&)> onLoaded;

 private:
  struct Def {
    std::string name;
    Builder builder;
  };
  Engine& engine_;
  std::vector<Def> list_;
  int activeId_ = 0;
  int activeIndex_ = -1;
  int nextId_ = 1;
  int pending_ = -1;
  int asyncFrames_ = 0;
  std::shared_ptr<AsyncLoad> async_;
};

Scene activeScene();

}  // namespace eng
