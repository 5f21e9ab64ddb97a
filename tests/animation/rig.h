#pragma once
// A tiny skeleton to animate: Root (the animator's object) / Hip / Thigh, plus Root / Head with a
// sprite renderer, and the recorder component that counts the methods events call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/animation/animation.h"
#include "engine/core/core.h"
#include "engine/render/sprite_renderer.h"

namespace animtest {

// Counts calls by method name; "Say" records its argument.
class Recorder : public eng::Component {
 public:
  std::map<std::string, int> calls;
  std::vector<eng::MethodArg> args;
  void onCreate() override {
    for (const char* m : {"Step", "Hit", "ReloadCheck", "Start", "End"}) expose(m, [this, m] { ++calls[m]; });
    exposeArg("Say", [this](const eng::MethodArg& a) {
      ++calls["Say"];
      args.push_back(a);
    });
  }
  int count(const std::string& m) const {
    auto it = calls.find(m);
    return it == calls.end() ? 0 : it->second;
  }
};

struct Rig {
  eng::Engine engine;
  eng::Object* root = nullptr;
  eng::Object* hip = nullptr;
  eng::Object* thigh = nullptr;
  eng::Object* head = nullptr;
  eng::SpriteRenderer* headSprite = nullptr;
  eng::Animator* animator = nullptr;
  Recorder* recorder = nullptr;

  Rig() {
    root = engine.createObject("Root");
    hip = engine.createObject("Hip", root);
    thigh = engine.createObject("Thigh", hip);
    head = engine.createObject("Head", root);
    headSprite = head->addComponent<eng::SpriteRenderer>();
    headSprite->sprite = "zombie/head";
    animator = root->addComponent<eng::Animator>();
    recorder = root->addComponent<Recorder>();
  }
  float hipAngle() const { return eng::deltaAngleDeg(0, hip->transform().localEulerAngles().z); }
  float thighAngle() const { return eng::deltaAngleDeg(0, thigh->transform().localEulerAngles().z); }
  // Frames through the engine (the animation pass runs in each).
  void frames(int n) { engine.runFrames(n, 1.0 / 60.0); }
};

// A fresh asset root with files written on demand; restores the previous root and cache on exit.
class AssetDir {
 public:
  AssetDir() {
    static int n = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("nf_anim_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
    std::filesystem::create_directories(dir_ / "animations");
    previous_ = eng::Resources::assetRoot();
    eng::Resources::setAssetRoot(dir_.string());
    eng::Resources::clearCache();
  }
  ~AssetDir() {
    eng::Resources::clearCache();
    eng::Resources::setAssetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // Writes text to animations/<relative>.
  void write(const std::string& relative, const std::string& text) {
    auto p = dir_ / "animations" / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }

 private:
  std::filesystem::path dir_;
  std::string previous_;
};

}  // namespace animtest
