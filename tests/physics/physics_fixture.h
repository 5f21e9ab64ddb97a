#pragma once
// A fresh engine (and so a fresh physics world) per test, with builders for the usual bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/physics/physics.h"

namespace phys_test {

using eng::BodyType;
using eng::Object;
using eng::Vec2;
using eng::Vec3;

constexpr double kStep = 0.02;

class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // before the engine: objects still report while it is torn down
  eng::Engine engine;
  eng::PhysicsWorld& world = engine.subsystem<eng::PhysicsWorld>();

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kStep);
  }

  Object* make(const std::string& name, Vec2 pos, Object* parent = nullptr) {
    Object* o = Object::create(name, parent);
    o->transform().setPosition(Vec3(pos, 0));
    return o;
  }

  // A box with its own body (or a bare static collider when `withBody` is false).
  Object* box(const std::string& name, Vec2 pos, Vec2 size, BodyType type, bool withBody = true,
              Object* parent = nullptr) {
    Object* o = make(name, pos, parent);
    if (withBody) o->addComponent<eng::Rigidbody2D>(type);
    o->addComponent<eng::BoxCollider2D>(size);
    return o;
  }

  Object* ground(float y = 0) { return box("Ground", Vec2(0, y - 0.5f), Vec2(100, 1), BodyType::Static, false); }

  template <class T = eng::Rigidbody2D>
  static T* get(Object* o) {
    return o->getComponent<T>();
  }
};

// Records the physics callbacks an object receives, in order.
struct Recorder : eng::Component {
  std::vector<std::string>* log = nullptr;
  std::string name;
  std::vector<eng::Collision> collisions;  // copies of what arrived
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  static std::string who(const eng::Collider* c) { return c ? c->object()->name : "?"; }
  void onCollisionEnter(const eng::Collision& c) override {
    log->push_back(name + " enter " + who(c.collider));
    collisions.push_back(c);
  }
  void onCollisionStay(const eng::Collision& c) override {
    log->push_back(name + " stay " + who(c.collider));
    collisions.push_back(c);
  }
  void onCollisionExit(const eng::Collision& c) override {
    log->push_back(name + " exit " + who(c.collider));
    collisions.push_back(c);
  }
  void onTriggerEnter(eng::Collider* c) override { log->push_back(name + " tenter " + who(c)); }
  void onTriggerStay(eng::Collider* c) override { log->push_back(name + " tstay " + who(c)); }
  void onTriggerExit(eng::Collider* c) override { log->push_back(name + " texit " + who(c)); }
};

inline int countOf(const std::vector<std::string>& log, const std::string& line) {
  int n = 0;
  for (const auto& l : log) n += l == line;
  return n;
}

}  // namespace phys_test
