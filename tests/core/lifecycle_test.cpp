// The object model and frame rules of the engine core, one test per rule (see
// src/engine/core/README.md for the table).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace {

using eng::Component;
using eng::Engine;
using eng::Object;

// Records every hook into a shared journal.
struct Journal {
  std::vector<std::string> lines;
  bool has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
  int count(const std::string& s) const { return static_cast<int>(std::count(lines.begin(), lines.end(), s)); }
};

struct Probe : Component {
  Probe(Journal* journal, std::string name, int v) : j(journal), id(std::move(name)), value(v) {}
  Journal* j = nullptr;
  std::string id;
  int value = 0;
  int seenOnCreate = -1;
  bool deactivateOnCreate = false;
  int updates = 0, fixed = 0, lates = 0;
  void onCreate() override {
    seenOnCreate = value;
    j->lines.push_back(id + ".create");
    if (deactivateOnCreate) object()->setActive(false);
  }
  void onStart() override { j->lines.push_back(id + ".start"); }
  void onEnable() override { j->lines.push_back(id + ".enable"); }
  void onDisable() override { j->lines.push_back(id + ".disable"); }
  void onDestroy() override { j->lines.push_back(id + ".destroy"); }
  void update() override { ++updates; }
  void fixedUpdate() override { ++fixed; }
  void lateUpdate() override { ++lates; }
};

Probe* addProbe(Object* o, Journal& j, const std::string& id, int value = 0) {
  return o->addComponent<Probe>(&j, id, value);
}

class Lifecycle : public ::testing::Test {
 protected:
  Journal j;  // outlives the engine: its objects write to it as they are destroyed
  Engine engine;
};

TEST_F(Lifecycle, OnCreateRunsAfterTheWholeBuildSoEditorValuesAreVisible) {
  eng::Templates::add("probe_template", [&] {
    Object* o = Object::create("T");
    Probe* p = addProbe(o, j, "a");
    Object* child = Object::create("child", o);
    addProbe(child, j, "b");
    p->value = 42;  // set after the component was added, as an editor value
    return o;
  });
  Object* o = eng::Templates::instantiate("probe_template", eng::Vec3(3, 4, 0), eng::eulerDeg(0, 0, 30));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->getComponent<Probe>()->seenOnCreate, 42);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  EXPECT_NEAR(o->transform().position().x, 3, 1e-5);
  EXPECT_NEAR(o->transform().angle(), 30, 1e-4);
  eng::Templates::clear();
}

TEST_F(Lifecycle, OnCreateThatDeactivatesItsObjectHoldsBackTheRest) {
  Object* o;
  {
    eng::BuildScope b;
    o = Object::create("o");
    addProbe(o, j, "first")->deactivateOnCreate = true;
    addProbe(o, j, "second");
  }
  EXPECT_TRUE(j.has("first.create"));
  EXPECT_FALSE(j.has("second.create"));
  o->setActive(true);
  EXPECT_EQ(j.count("second.create"), 1);
  EXPECT_EQ(j.count("first.create"), 1);  // never twice
}

TEST_F(Lifecycle, FirstFrameOnFirstActivationAlsoForObjectsBuiltInactive) {
  Object* o;
  Object* inactive;
  {
    eng::BuildScope b;
    o = Object::create("o");
    addProbe(o, j, "live");
    inactive = Object::create("pooled");
    inactive->setActive(false);
    addProbe(inactive, j, "pooled");
  }
  EXPECT_FALSE(j.has("live.start"));  // first frame, not creation
  engine.frame(1.0 / 60);
  EXPECT_TRUE(j.has("live.start"));
  EXPECT_FALSE(j.has("pooled.create"));
  engine.runFrames(10);
  EXPECT_FALSE(j.has("pooled.start"));
  inactive->setActive(true);
  EXPECT_TRUE(j.has("pooled.create"));
  EXPECT_FALSE(j.has("pooled.start"));
  engine.frame(1.0 / 60);
  EXPECT_EQ(j.count("pooled.start"), 1);
  inactive->setActive(false);
  inactive->setActive(true);
  engine.frame(1.0 / 60);
  EXPECT_EQ(j.count("pooled.start"), 1);
  EXPECT_EQ(j.count("pooled.enable"), 2);
}

TEST_F(Lifecycle, PhysicsStepsFollowGameTimeAtFiftyPerSecond) {
  Object* o = Object::create("o");
  Probe* p = addProbe(o, j, "p");
  engine.frame(1.0 / 60);  // first frame: start, and no step has come due yet
  engine.runUntil(1.0 + 1.0 / 60);
  // One second of game time after the first frame holds 50 steps of 0.02 s.
  EXPECT_NEAR(p->fixed, 50, 1);
  EXPECT_EQ(p->updates, static_cast<int>(engine.time().frameCount));
  // A slow frame is capped so it cannot spiral.
  int before = p->fixed;
  engine.frame(2.0);
  EXPECT_LE(p->fixed - before, engine.time().maxStepsPerFrame);
}

eng::Routine countSteps(int* steps, bool* deactivateAfterFirst, Object* o) {
  ++*steps;
  co_await eng::NextFrame();
  ++*steps;
  if (*deactivateAfterFirst) o->setActive(false);
  ++*steps;  // the current step finishes
  co_await eng::WaitSeconds(0.5f);
  ++*steps;
}

TEST_F(Lifecycle, RoutinesRunAtOnceSurviveDisablingAndStopOnDeactivation) {
  Object* o = Object::create("o");
  Probe* p = addProbe(o, j, "p");
  int steps = 0;
  bool deact = false;
  p->startRoutine(countSteps(&steps, &deact, o));
  EXPECT_EQ(steps, 1);  // first step inside the start call
  p->setEnabled(false);
  engine.frame(1.0 / 60);
  EXPECT_EQ(steps, 3);  // disabling the component did not stop it
  engine.runUntil(1.0);
  EXPECT_EQ(steps, 4);

  int steps2 = 0;
  bool deact2 = true;
  p->startRoutine(countSteps(&steps2, &deact2, o));
  engine.frame(1.0 / 60);
  EXPECT_EQ(steps2, 3);  // deactivation let the step finish
  o->setActive(true);
  engine.runUntil(3.0);
  EXPECT_EQ(steps2, 3);  // and then the routine was dropped
}

TEST_F(Lifecycle, DelayedCallsRunWhileInactiveAndEndWithTheirComponent) {
  Object* o = Object::create("o");
  Probe* p = addProbe(o, j, "p");
  int once = 0, repeats = 0;
  p->invoke("once", 0.5f, [&] { ++once; });
  p->invokeRepeating("tick", 0.1f, 0.1f, [&] { ++repeats; });
  o->setActive(false);
  engine.runUntil(1.05);
  EXPECT_EQ(once, 1);
  EXPECT_NEAR(repeats, 10, 1);
  EXPECT_TRUE(p->isInvoking("tick"));
  p->cancelInvoke("tick");
  int r = repeats;
  engine.runUntil(1.5);
  EXPECT_EQ(repeats, r);

  p->invokeRepeating("tick", 0.1f, 0.1f, [&] { ++repeats; });
  eng::destroy(p);
  engine.frame(1.0 / 60);
  r = repeats;
  engine.runUntil(2.5);
  EXPECT_EQ(repeats, r);
}

TEST_F(Lifecycle, DestructionIsDeferredAndTakesTheSubtree) {
  Object* root = Object::create("root");
  Object* child = Object::create("child", root);
  Object* grandchild = Object::create("gc", child);
  addProbe(child, j, "c");
  addProbe(grandchild, j, "g");
  eng::Ref<Object> rc(child), rg(grandchild);
  eng::Ref<Probe> keep(addProbe(root, j, "r"));
  eng::destroy(child);
  EXPECT_TRUE(rc);  // until the end of the frame it is still there
  EXPECT_EQ(child->parent(), root);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rg);
  EXPECT_TRUE(j.has("c.destroy"));
  EXPECT_TRUE(j.has("g.destroy"));
  EXPECT_EQ(root->transform().childCount(), 0);
  // A single component.
  eng::destroy(keep.get());
  engine.frame(1.0 / 60);
  EXPECT_FALSE(keep);
  EXPECT_EQ(root->getComponent<Probe>(), nullptr);
  // Destroy after a delay.
  eng::Ref<Object> later(Object::create("later"));
  eng::destroy(later.get(), 0.5f);
  engine.runUntil(engine.time().time + 0.4);
  EXPECT_TRUE(later);
  engine.runUntil(engine.time().time + 0.2);
  EXPECT_FALSE(later);
}

struct Other : Component {};

// The object keeps its last look-up: adding or destroying a component must show at once.
TEST_F(Lifecycle, ComponentLookUpsFollowAddsAndDestroys) {
  Object* o = Object::create("o");
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  Other* other = o->addComponent<Other>();
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  Probe* first = addProbe(o, j, "first");
  EXPECT_EQ(o->getComponent<Probe>(), first);
  EXPECT_EQ(o->getComponent<Other>(), other);
  EXPECT_EQ(o->getComponent<Component>(), other);  // the first that is one, in order
  EXPECT_EQ(o->getComponent<Probe>(), first);
  Probe* second = addProbe(o, j, "second");
  EXPECT_EQ(o->getComponent<Probe>(), first);
  eng::destroy(first);
  engine.frame(1.0 / 60);
  EXPECT_EQ(o->getComponent<Probe>(), second);
  eng::destroy(second);
  engine.frame(1.0 / 60);
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  EXPECT_EQ(o->getComponent<Other>(), other);
}

struct Named : Component {
  int* hits;
  explicit Named(int* h) : hits(h) { expose("Ping", [this] { ++*hits; }); }
};

TEST_F(Lifecycle, CallsByNameReachEveryComponentThatHasTheMethod) {
  int hits = 0;
  Object* o = Object::create("o");
  o->addComponent<Named>(&hits);
  o->addComponent<Named>(&hits)->setEnabled(false);
  addProbe(o, j, "p");
  EXPECT_TRUE(o->sendMessage("Ping"));
  EXPECT_EQ(hits, 2);
  EXPECT_FALSE(o->sendMessage("Nobody"));
}

TEST_F(Lifecycle, LookUpsSeeActiveObjectsOnlyInCreationOrder) {
  Object* a = Object::create("a");
  Object* b = Object::create("b");
  Object* c = Object::create("c");
  b->setTag("Player");
  c->setTag("Player");
  addProbe(b, j, "pb");
  addProbe(c, j, "pc");
  EXPECT_EQ(engine.findWithTag("Player"), b);
  b->setActive(false);
  EXPECT_EQ(engine.findWithTag("Player"), c);
  EXPECT_EQ(engine.findObjectsOfType<Probe>().size(), 1u);
  c->setTag("Untagged");  // takes effect at once
  EXPECT_EQ(engine.findWithTag("Player"), nullptr);
  a->setTag("Player");
  EXPECT_EQ(engine.findWithTag("Player"), a);
  EXPECT_TRUE(a->compareTag("Player"));
}

TEST_F(Lifecycle, LayersByNumberAndName) {
  Object* o = Object::create("o");
  engine.setLayerName(9, "Bones");
  o->setLayer("Bones");
  EXPECT_EQ(o->layer(), 9);
  o->setLayer(11);
  EXPECT_EQ(o->layer(), 11);
  eng::log::Capture cap;
  o->setLayer("NoSuchLayer");
  EXPECT_EQ(o->layer(), 11);
  EXPECT_EQ(cap.countErrors(), 1);
}

TEST(Random, IntegerMaximumExcludedRealMaximumIncluded) {
  eng::Random r(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    int v = r.range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    sawMin |= v == 0;
    sawMaxMinusOne |= v == 4;
    float f = r.range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.range(3, 3), 3);
  EXPECT_EQ(r.range(0.5f, 0.5f), 0.5f);
  eng::Random a(99), b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
}

}  // namespace

namespace {

// An on-creation call that instantiates a template builds that batch on its own; the rest of the
// outer batch gets its calls afterwards, in build order.
struct Spawner : eng::Component {
  Journal* j;
  explicit Spawner(Journal* journal) : j(journal) {}
  void onCreate() override {
    j->lines.push_back("spawner.create");
    eng::Templates::instantiate("inner");
    j->lines.push_back("spawner.after");
  }
};

TEST_F(Lifecycle, NestedBuildsKeepTheOuterBatchInOrder) {
  eng::Templates::add("inner", [&] {
    Object* o = Object::create("inner");
    addProbe(o, j, "inner");
    return o;
  });
  {
    eng::BuildScope b;
    Object* o = Object::create("outer");
    o->addComponent<Spawner>(&j);
    addProbe(o, j, "outer2");
  }
  EXPECT_EQ(j.lines, (std::vector<std::string>{"spawner.create", "inner.create", "inner.enable", "spawner.after",
                                               "outer2.create", "outer2.enable"}));
  eng::Templates::clear();
}

}  // namespace

namespace {

// Subsystems are made on first use, which may come from inside another's frame call (a tap in the
// input pass sends the run's first web request): the new one joins without breaking the pass.
struct Late : eng::Subsystem {
  int frames = 0;
  void endOfFrame() override { ++frames; }
};
template <int N>
struct Filler : eng::Subsystem {};
struct MakesOthers : eng::Subsystem {
  eng::Engine* engine = nullptr;
  void endOfFrame() override {
    if (!engine) return;
    // Enough new ones that the list must grow its storage under the loop.
    engine->subsystem<Filler<1>>(), engine->subsystem<Filler<2>>(), engine->subsystem<Filler<3>>();
    engine->subsystem<Filler<4>>(), engine->subsystem<Filler<5>>(), engine->subsystem<Filler<6>>();
    engine->subsystem<Filler<7>>(), engine->subsystem<Filler<8>>(), engine->subsystem<Late>();
    engine = nullptr;
  }
};

TEST(Subsystems, OneMadeInsideAFrameCallJoinsTheSameFrame) {
  eng::Engine engine;
  engine.subsystem<MakesOthers>().engine = &engine;
  engine.runFrames(1);
  EXPECT_EQ(engine.subsystem<Late>().frames, 1) << "its end of frame ran in the pass that made it";
  engine.runFrames(1);
  EXPECT_EQ(engine.subsystem<Late>().frames, 2);
}

}  // namespace

namespace {

// Whether a component runs is kept on the component, so every way its flag or its object's place in
// an active hierarchy can change must reach it: the frame's calls and isActiveAndEnabled follow.
TEST_F(Lifecycle, PerFrameCallsFollowEveryChangeOfEnabledOrActiveInHierarchy) {
  Object* root = Object::create("root");
  Object* mid = Object::create("mid", root);
  Object* leaf = Object::create("leaf", mid);
  Object* off = Object::create("off");
  off->setActive(false);
  Probe* p = addProbe(leaf, j, "p");
  eng::Ref<Probe> q;  // added later to an object under an inactive parent
  engine.runFrames(1);

  struct Step {
    const char* what;
    std::function<void()> act;
    bool pRuns, qRuns;
  };
  const std::vector<Step> steps = {
      {"disable", [&] { p->setEnabled(false); }, false, false},
      {"enable", [&] { p->setEnabled(true); }, true, false},
      {"deactivate a grandparent", [&] { root->setActive(false); }, false, false},
      {"disable while inactive", [&] { p->setEnabled(false); }, false, false},
      {"reactivate the grandparent", [&] { root->setActive(true); }, false, false},
      {"enable again", [&] { p->setEnabled(true); }, true, false},
      {"move under an inactive object", [&] { mid->setParent(off); }, false, false},
      {"a child made there, with a component", [&] { q = addProbe(Object::create("q", mid), j, "q"); }, false, false},
      {"the inactive object comes on", [&] { off->setActive(true); }, true, true},
      {"back under the first root", [&] { mid->setParent(root); }, true, true},
      {"the object itself off", [&] { leaf->setActive(false); }, false, true},
      {"and on", [&] { leaf->setActive(true); }, true, true},
      {"destroyed: runs out its frame, then gone", [&] { eng::destroy(q->object()); }, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(p->isActiveAndEnabled(), s.pRuns);
    if (q) EXPECT_EQ(q->isActiveAndEnabled(), s.qRuns);
    const int pBefore = p->updates, qBefore = q ? q->updates : 0;
    engine.runFrames(1);
    EXPECT_EQ(p->updates - pBefore, s.pRuns ? 1 : 0);
    if (q) EXPECT_EQ(q->updates - qBefore, s.qRuns ? 1 : 0);
  }
  EXPECT_FALSE(q);
}

}  // namespace
