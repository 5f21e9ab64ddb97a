// Blood that stains the scenery: the splat's looks, the shared blood system stamping one splat per
// landing and only on what a stain can lie on, its cap, and limbs bleeding through it.
#include <set>

#include "engine/physics/joints.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/zombies/PixelParticles.h"
#include "game/zombies/Splat.h"
#include "game/zombies/SplatParticle.h"
#include "game/zombies/SplatRaycaster.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

using content::zombies::kSplat;
using game::Splat;

// Sets up the shared blood system once and drives it by hand: a test moves the system's object,
// emits a fixed number of drops, lets time run, then counts the Splat components found in the
// scene. The particle count tells how many drops are still in flight, the splat count how many
// have landed.
class Blood : public ZombieScene {
 protected:
  eng::Object* blood = nullptr;
  eng::ParticleSystem* ps = nullptr;

  void SetUp() override {
    ZombieScene::SetUp();
    blood = content::zombies::buildBloodSystem();
    ps = blood->getComponent<eng::ParticleSystem>();
    frames(1);
  }
  std::vector<Splat*> splats() {
    return engine.findObjectsOfType<Splat>();
  }
  // The system is moved before it emits, so the new drops start at the given point.
  void burst(eng::Vec3 at, int n) {
    blood->transform().setPosition(at);
    ps->emit(n);
  }
};

TEST_F(Blood, SplatTakesOneOfItsLooksAndScalesWithinItsBounds) {
  std::set<std::string> looks;
  // Sixty draws make a missed look very unlikely: with three equally likely looks, the chance of
  // not seeing all of them is about 3 x (2/3)^60, below one in a billion.
  for (int i = 0; i < 60; ++i) {
    eng::Object* o = eng::Templates::instantiate(kSplat);
    // The scale is read before Initialize, so the ratio below measures only the random factor,
    // whatever scale the template itself has.
    const float before = o->transform().localScale().x;
    Splat* s = o->getComponent<Splat>();
    s->Initialize(Splat::Foreground);
    const eng::Vec3 k = o->transform().localScale() / before;
    EXPECT_GE(k.x, 0.8f);
    EXPECT_LE(k.x, 1.5f);
    EXPECT_FLOAT_EQ(k.x, k.y);
    EXPECT_FLOAT_EQ(k.x, k.z);
    looks.insert(s->spriteRenderer->sprite);
  }
  EXPECT_EQ(looks, (std::set<std::string>{"fx/blood_splat_0", "fx/blood_splat_1", "fx/blood_splat_2"}));
}

TEST_F(Blood, FiveLandingsStampFiveUnparentedForegroundSplatsGoneTenSecondsLater) {
  burst(eng::Vec3(2, 1, 0), 5);
  run(2.0);
  std::vector<Splat*> s = splats();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(Splat::liveCount(), 5);
  for (Splat* splat : s) {
    // A stain attached to the system would be dragged along by the next burst, which moves the
    // system's object.
    EXPECT_EQ(splat->object()->parent(), nullptr);
    EXPECT_EQ(splat->splatLocation, Splat::Foreground);
    EXPECT_EQ(splat->spriteRenderer->sortingOrder, 3);
    EXPECT_EQ(splat->spriteRenderer->maskInteraction, eng::MaskInteraction::VisibleOutsideMask);
    EXPECT_NEAR(splat->transform().position().y, 0, 0.15f);  // on the street's top
  }
  EXPECT_EQ(ps->particleCount(), 0);  // each drop ends where it lands
  // A drop landing t seconds after the burst leaves a splat until t + 10. All five still being
  // there at 10.5 seconds and gone at 11.5 means they landed between 0.5 and 1.5 seconds after the
  // burst.
  run(8.5);
  EXPECT_EQ(splats().size(), 5u);
  run(1.0);
  EXPECT_TRUE(splats().empty());
  // The live count is kept apart from the scene search, so it has to be checked separately to show
  // that it falls as splats go.
  EXPECT_EQ(Splat::liveCount(), 0);
}

TEST_F(Blood, DropsStainOnlyTheStreetAndPlainScenery) {
  // A slab in the drops' path on each layer: a stain on it, or the drops fall through to the street.
  struct Case {
    int layer;
    bool stains;
  } cases[] = {{game::Layers::Default, true},  {game::Layers::Ground, true}, {game::Layers::Background, true},
               {game::Layers::Enemy, false},   {game::Layers::Props, false}, {game::Layers::Effects, false}};
  // The slabs stand at -30, -20 and so on up to 20. Each is 8 wide, so neighbouring places never
  // overlap.
  float x = -40;
  for (const Case& c : cases) {
    x += 10;
    eng::Object* slab = eng::Object::create("Slab");
    slab->setLayer(c.layer);
    // Centred at 0.6 and 0.2 thick, the slab has its top at 0.7, below the drops' start at 1.2. A
    // stain is therefore expected near 0.7 on the slab or near 0 on the street.
    slab->transform().setPosition(eng::Vec3(x, 0.6f, 0));
    slab->addComponent<eng::BoxCollider2D>(eng::Vec2(8, 0.2f));
    frames(1);
    burst(eng::Vec3(x, 1.2f, 0), 4);
    run(2.0);
    std::vector<Splat*> s = splats();
    // Four splats are expected in both outcomes: a layer that takes no stain must let the drops
    // through, not swallow them. Only the height tells the cases apart.
    ASSERT_EQ(s.size(), 4u) << "layer " << c.layer;
    for (Splat* splat : s)
      EXPECT_NEAR(splat->transform().position().y, c.stains ? 0.7f : 0.0f, 0.15f) << "layer " << c.layer;
    // Old splats must be gone before the next case, which expects exactly four in the whole scene.
    for (Splat* splat : s) eng::destroy(splat->object());
    eng::destroy(slab);
    frames(1);
  }
}

TEST_F(Blood, LiveSplatsStopAtTheCap) {
  // The burst has to exceed the cap for the equality below to hold, so raising kMaxLiveSplats
  // above 200 calls for a larger burst here.
  burst(eng::Vec3(0, 1, 0), 200);
  run(2.0);
  EXPECT_EQ(Splat::liveCount(), game::SplatParticle::kMaxLiveSplats);
  // As old ones go, new landings stain again.
  run(9.0);
  EXPECT_EQ(Splat::liveCount(), 0);
  burst(eng::Vec3(0, 1, 0), 3);
  run(2.0);
  EXPECT_EQ(Splat::liveCount(), 3);
}

// No frame runs between the hits on the arm, so no drop can land or expire and the particle count
// is a running sum. A hit of 0 adds nothing, each damaging hit adds perHit, and the severing hit
// adds perCut on top. The later hit on the severed arm adds only perHit again.
TEST_F(Blood, LimbsBleedThroughTheSharedSystemOnDamagingHitsAndAtTheCut) {
  addSoldier(-6);
  eng::Object* zombie = spawn(content::zombies::kWalkerA, 0);
  frames(2);
  game::Hitpoint* arm = hit(zombie, "lower_arm_l");
  ASSERT_NE(arm, nullptr);
  auto* px = arm->getComponent<game::PixelParticles>();
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(px->emitter.get(), ps);
  arm->Damage(0, 0);
  EXPECT_EQ(ps->particleCount(), 0);
  arm->Damage(5, 0);
  EXPECT_EQ(ps->particleCount(), px->perHit);
  // Severed: the hit's drops and the burst at the cut, once.
  arm->Damage(1000, 0);
  EXPECT_EQ(ps->particleCount(), 2 * px->perHit + px->perCut);
  arm->Damage(5, 0);
  EXPECT_EQ(ps->particleCount(), 3 * px->perHit + px->perCut);

  eng::Object* walker = spawn(content::zombies::kPatrol, 6);
  frames(2);
  auto* wpx = walker->getComponentInChildren<game::PixelParticles>();
  ASSERT_NE(wpx, nullptr);
  EXPECT_EQ(wpx->emitter.get(), ps);
  // Drops from the arm may still be in the air after the two frames, so the walker's hit is
  // measured as a difference.
  const int before = ps->particleCount();
  wpx->getComponent<game::Hitpoint>()->Damage(5, 0);
  EXPECT_EQ(ps->particleCount(), before + wpx->perHit);
}

}  // namespace
}  // namespace ztest

namespace ztest {
namespace {

TEST_F(Blood, ATapStampsATintedBackgroundSplatOnBGAndAForegroundOneElsewhere) {
  eng::Object* wall = eng::Object::create("Wall");
  wall->setTag(game::Tags::BG);
  wall->setLayer(game::Layers::Background);
  wall->transform().setPosition(eng::Vec3(5, 3, 0));
  wall->addComponent<eng::BoxCollider2D>(eng::Vec2(2, 2));
  eng::Object* holder = eng::Object::create("Splats");
  auto* tap = eng::Object::create("Tapper")->addComponent<game::SplatRaycaster>();
  tap->splatPrefab = content::zombies::kSplat;
  tap->splatHolder = &holder->transform();
  tap->splatParticles = ps;
  frames(1);
  struct Case {
    eng::Vec2 at;
    bool stamps;
    int order;
    bool tinted;
  } cases[] = {{{5, 3}, true, 0, true}, {{-3, -0.3f}, true, 3, false}, {{-3, 6}, false, 0, false}};
  // The first tap is inside the wall, which spans 4 to 6 across and 2 to 4 up; the second is just
  // below the street's top; the third is in empty air and must stamp nothing.
  for (const Case& c : cases) {
    ASSERT_EQ(tap->StampAt(c.at), c.stamps) << c.at.x;
    if (!c.stamps) continue;
    std::vector<Splat*> s = splats();
    ASSERT_EQ(s.size(), 1u);
    // Tapped splats go under the given holder, unlike those left by falling drops, which have no
    // parent.
    EXPECT_EQ(s[0]->object()->parent(), holder);
    EXPECT_NEAR(s[0]->transform().position().x, c.at.x, 1e-4f);
    EXPECT_EQ(s[0]->spriteRenderer->sortingOrder, c.order);
    // Comparing the two booleans also proves that a foreground splat does not carry the background
    // tint.
    EXPECT_EQ(s[0]->spriteRenderer->color == s[0]->backgroundTint, c.tinted);
    EXPECT_EQ(s[0]->splatLocation, c.tinted ? Splat::Background : Splat::Foreground);
    eng::destroy(s[0]->object());
    frames(1);
  }
}

}  // namespace
}  // namespace ztest
