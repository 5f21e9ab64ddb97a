// Read-out rounding, and how behaviours find each other: tags, layers and shared instances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/core.h"
#include "game/core/Rounding.h"
#include "game/core/Roster.h"

namespace {

// Checks the rounding helpers against a table of values, then builds small scenes to check layers,
// tags and shared instances. The roster tests each construct a local eng::Engine first and then
// make objects through the static eng::Object::create, which is handed no engine. Look-ups are
// compared by pointer, so a test can tell which of several matching objects was found.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int rounded;
  } cases[] = {{0.5, 0},         {1.5, 2},        {2.5, 2},       {3.5, 4},         {-0.5, 0},
               {-1.5, -2},       {-2.5, -2},      {2.4999999, 2}, {2.5000001, 3},   {7.5, 8},
               {10 * 0.25f, 2},  {30 * 0.25f, 8}, {0, 0},         {-7.49, -7},      {1e12, std::numeric_limits<int>::max()},
               {-1e12, std::numeric_limits<int>::min()}, {std::nan(""), 0}};
  // A tie goes to the even side: 2.5 gives 2, 3.5 gives 4, and 30 * 0.25f is exactly 7.5, so 8.
  // Values outside int stop at its limits, and NaN gives 0.
  for (const Case& c : cases) EXPECT_EQ(game::RoundHalfToEven(c.value), c.rounded) << c.value;
  EXPECT_EQ(game::RoundedText(999.5), "1000");
  EXPECT_EQ(game::RoundedText(0.5), "0");
}

TEST(Roster, LayerNamesAreRegisteredWithTheEngine) {
  eng::Engine engine;
  game::registerLayers(engine);
  EXPECT_EQ(engine.layerFromName("Bones"), game::Layers::Bones);
  EXPECT_EQ(engine.layerName(8), "Enemy");
  EXPECT_EQ(engine.layerName(11), "Dead");
  EXPECT_EQ(engine.layerName(0), "Default");  // the engine's own stay
  eng::Object* limb = eng::Object::create("limb");
  limb->setLayer(game::Layers::BonesName);
  EXPECT_EQ(limb->layer(), game::Layers::Bones);
  // Mask sets one bit per layer number: Enemy is 8 and Ground is 3, so 256 + 8 = 264.
  EXPECT_EQ(game::Layers::Mask(game::Layers::Enemy, game::Layers::Ground), (1u << 8) | (1u << 3));
}

struct Health : eng::Component {};
struct Gun : eng::Component {};

TEST(Roster, FindWithTagTakesTheFirstActiveObjectAndItsComponent) {
  eng::Engine engine;
  EXPECT_EQ(game::FindWithTag<Health>(game::Tags::Player), nullptr);  // a scene without him

  // Made first and tagged alike, so a search that ignored the active flag would return this one.
  eng::Object* inactive = eng::Object::create("old soldier");
  inactive->setTag(game::Tags::Player);
  inactive->setActive(false);
  eng::Object* soldier = eng::Object::create("Player");
  soldier->setTag(game::Tags::Player);
  auto* health = soldier->addComponent<Health>();
  eng::Object* gun = eng::Object::create("gun", soldier);
  auto* shoot = gun->addComponent<Gun>();
  eng::Object* second = eng::Object::create("second");
  second->setTag(game::Tags::Player);
  second->addComponent<Health>();

  EXPECT_EQ(game::FindWithTag(game::Tags::Player), soldier);
  EXPECT_EQ(game::FindWithTag<Health>(game::Tags::Player), health);
  // The typed search looks at the tagged object itself; the Gun sits on its child, which takes
  // FindInChildrenWithTag.
  EXPECT_EQ(game::FindWithTag<Gun>(game::Tags::Player), nullptr);
  EXPECT_EQ(game::FindInChildrenWithTag<Gun>(game::Tags::Player), shoot);
  EXPECT_TRUE(game::CompareTag(health, "Player"));
  EXPECT_FALSE(game::CompareTag(health, "player"));

  // A dead soldier is untagged: every later look-up and comparison misses him.
  soldier->setTag(game::Tags::Untagged);
  EXPECT_FALSE(game::CompareTag(health, game::Tags::Player));
  EXPECT_EQ(game::FindWithTag(game::Tags::Player), second);
}

struct Singleton : eng::Component, game::Shared<Singleton> {
  // Nothing in this struct clears the pointer again; the test below relies on SharedInstance
  // emptying by itself.
  void onCreate() override { SharedInstance = this; }
};

TEST(Roster, SharedInstanceEmptiesWhenItsComponentIsDestroyed) {
  eng::Engine engine;
  Singleton* s;
  {
    eng::BuildScope build;
    s = eng::Object::create("s")->addComponent<Singleton>();
  }
  EXPECT_EQ(Singleton::SharedInstance.get(), s);
  eng::destroy(s->object());
  // Checking after a whole frame holds whether destruction is immediate or waits for the frame.
  engine.frame(1.0 / 60);
  EXPECT_FALSE(Singleton::SharedInstance);
}

}  // namespace
