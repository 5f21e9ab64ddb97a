// Two waves of the wave level, played headless by a stand-in soldier who fires a hit-scan ray at
// the spawn side: zombies fall as ragdolls, lose limbs, rise again and stay down, pickups drop, the
// after-wave screen opens and the wave is stored. Screenshots of it go to the build folder.
#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "content/zombies/rig.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/arsenal/Object_Pooler_Drops.h"
#include "game/zombies/Armor_Hitpoint.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/ObjectPooler.h"
#include "game/zombies/Props_Hitpoint.h"
#include "zombie_fixture.h"

namespace ztest {
namespace {

namespace fs = std::filesystem;
using namespace content::zombies;

// Fires along the ground towards the zombies at a row of heights, as a rifle on auto would.
class ScriptedRifle : public eng::Component {
 public:
  float interval = 0.2f;
  float damage = 20, force = 120;
  int shots = 0, limbHits = 0, plateHits = 0, propHits = 0;
  std::function<eng::Transform*()> aimAt;

  void update() override {
    since_ += eng::deltaTime();
    if (since_ < interval) return;
    since_ = 0;
    // Head, chest, arms, legs, and low at the ones on the ground.
    static constexpr float kHeights[] = {1.55f, 1.37f, 1.2f, 1.37f, 0.45f, 0.95f, 0.2f, 1.37f};
    const float y = kHeights[shots % 8];
    eng::Vec2 from(transform().position().x, y), dir(1, 0);
    // Every fourth round is aimed at the chest of the nearest zombie still up or crawling, as a
    // player picks off the one on the ground.
    eng::Transform* aimed = nullptr;
    if (shots++ % 4 == 3 && aimAt) {
      if ((aimed = aimAt())) {
        from = eng::Vec2(transform().position().x, 1.4f);
        dir = glm::normalize(aimed->position2() - from);
      }
    }
    const eng::LayerMask mask = eng::kAllLayers & ~eng::layerBit(kPickupLayer) & ~eng::layerBit(object()->layer());
    // A rifle round goes through up to five colliders, as the weapons' penetration does.
    object()->engine().subsystem<eng::PhysicsWorld>().raycastAll(from, dir, 30, mask, hits_);
    int through = 0;
    for (const eng::RaycastHit2D& hit : hits_) {
      // An aimed round is placed between the bodies in front: only its target takes it.
      if (aimed && hit.object->compareTag("Enemy") && !hit.object->transform().isChildOf(aimed->root()) &&
          hit.object->transform().root() != aimed->root())
        continue;
      if (through++ >= 5) break;
      if (hit.object->compareTag("Enemy")) {
        if (auto* h = hit.object->getComponent<game::Hitpoint>()) {
          h->Damage(damage, force);
          ++limbHits;
        }
      } else if (hit.object->compareTag("Armor")) {
        if (auto* a = hit.object->getComponent<game::Armor_Hitpoint>()) {
          a->Hit(damage, force);
          ++plateHits;
        }
      } else if (hit.object->compareTag("Prop")) {
        if (auto* p = hit.object->getComponent<game::Props_Hitpoint>()) {
          p->Damage(damage, force);
          ++propHits;
        }
      } else {
        break;  // the ground or a wall stops it
      }
    }
  }

 private:
  float since_ = 0;
  std::vector<eng::RaycastHit2D> hits_;
};

class WaveLevel : public ZombieScene {
 protected:
  eng::Renderer* renderer = nullptr;
  game::EnemyManager* em = nullptr;
  game::ObjectPooler* pool = nullptr;
  eng::Canvas* afterWave = nullptr;
  eng::Button* skip = nullptr;
  ScriptedRifle* rifle = nullptr;
  fs::path shots;

  void SetUp() override {
    ZombieScene::SetUp();
    shots = fs::path(NF_BINARY_DIR) / "screenshots" / "zombies";
    fs::create_directories(shots);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      renderer = &eng::Renderer::of(engine);
      if (!renderer->open(nullptr, 960, 540)) renderer = nullptr;
    }
    scenery();
    interface();
    addSoldier(0);
    dressSoldier();
    rifle = soldier->addComponent<ScriptedRifle>();
    rifle->aimAt = [this]() -> eng::Transform* {
      eng::Transform* best = nullptr;
      for (auto& e : em->enemies) {
        if (!e) continue;
        eng::Transform* t = e->transform().find("Body/pelvis/torso");
        if (game::NoSelfCol* b = ZombieScene::bodyOf(e.get())) {
          if (b->dead) continue;
          eng::Object* torso = ZombieScene::limb(e.get(), "torso");
          t = torso ? &torso->transform() : nullptr;
        } else {
          t = e->transform().find("pelvis/torso");
        }
        if (t && (!best || t->position().x < best->position().x)) best = t;
      }
      return best;
    };
    buildHangingProp(eng::Vec3(6.5f, 3.1f, 0));
    WaveManagerSettings s;
    s.amountToPool = 4;
    s.allowedEnemies = 4;
    s.allowedCorpses = 12;
    s.spawnTime = 1.2f;
    s.spawnPoints = {{9.0f, spawnHeight(), 0}};
    s.globalLight = light;
    s.specials = {kArmoured, kRunner, kBrute};
    eng::Object* m = buildWaveManager(s);
    em = m->getComponent<game::EnemyManager>();
    pool = m->getComponent<game::ObjectPooler>();
  }
  void TearDown() override {
    if (renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void scenery() {
    eng::Object* cam = eng::Object::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(eng::Vec3(4.6f, 2.4f, -10));
    cam->addComponent<eng::Camera>()->orthographicSize = 3.2f;
    auto sprite = [](const char* name, const char* path, eng::Vec3 at, int order, bool lit = true) {
      eng::Object* o = eng::Object::create(name);
      o->transform().setPosition(at);
      auto* sr = o->addComponent<eng::SpriteRenderer>();
      sr->sprite = path;
      sr->sortingOrder = order;
      sr->lit = lit;
      return sr;
    };
    sprite("Sky", "scenery/sky", {4.6f, 2.4f, 0}, -100, false);
    sprite("Ruins", "scenery/ruins_near", {4.6f, 2.2f, 0}, -60);
    for (float x = -8; x <= 20; x += 4) sprite("Ground", "scenery/ground_tile", {x, -1.385f, 0}, -10);
  }
  void interface() {
    eng::Object* c = eng::Object::create("AfterWave");
    c->setTag("Canvas_AfterWave");
    afterWave = c->addComponent<eng::Canvas>();
    eng::Object* b = eng::Object::create("Skip", c);
    b->setTag("SKIP_BUTTON");
    skip = b->addComponent<eng::Button>();
    for (const char* tag : {"Zombie_Count_Text_UI", "Wave_Text", "Total_Kills", "Waves_Survived"}) {
      eng::Object* o = eng::Object::create(tag);
      o->setTag(tag);
      o->addComponent<eng::Text>();
    }
  }
  // The stand-in soldier wears the soldier's rest-pose sprites, so screenshots read right.
  void dressSoldier() {
    const Rig& rig = loadRig("soldier");
    std::map<std::string, eng::Object*> parts;
    for (const RigPart& p : rig.parts) {
      eng::Object* parent = p.parent.empty() ? soldier : parts[p.parent];
      if (!parent) continue;
      eng::Object* o = eng::Object::create(p.name, parent);
      o->transform().setLocalPosition(p.joint);
      auto* sr = o->addComponent<eng::SpriteRenderer>();
      sr->sprite = p.sprite;
      sr->sortingOrder = p.order + 100;
      parts[p.name] = o;
    }
  }
  void shot(const std::string& name) {
    if (!renderer) return;
    EXPECT_TRUE(renderer->screenshot((shots / name).string())) << name;
  }
  // Where a zombie is: the pelvis of a ragdoll or of a walker.
  static eng::Vec3 where(eng::Object* z) {
    game::NoSelfCol* b = ZombieScene::bodyOf(z);
    if (b) return b->Physics_Parent->position();
    eng::Transform* pelvis = z->transform().find("pelvis");
    return pelvis ? pelvis->position() : z->transform().position();
  }
  std::string text(const char* tag) { return eng::findWithTag(tag)->getComponent<eng::Text>()->text; }
};


TEST_F(WaveLevel, TwoWavesAreShotDownRisingAndLosingLimbsAndTheWaveIsStored) {
  soldier->getComponent<game::Player_Health>()->baseHealth = 1000;  // the stand-in only has to last
  rifle->setEnabled(false);
  // The first one walks in alone; two rounds into its shoulder take the arm off and it keeps coming.
  run(3.2);
  ASSERT_FALSE(em->enemies.empty());
  eng::Object* first = em->enemies.front().get();
  if (ZombieScene::bodyOf(first)) {
    game::Hitpoint* shoulder = ZombieScene::hit(first, "upper_arm_r");
    shoulder->Damage(35, 80);
    shoulder->Damage(35, 80);
    EXPECT_TRUE(shoulder->CA->dismembered);
    EXPECT_FALSE(ZombieScene::bodyOf(first)->dead);
    run(0.15);
    shot("zombie_losing_arm.png");
  }
  run(2.5);
  shot("zombie_walking.png");
  EXPECT_GE(em->enemies.size(), 2u);
  for (auto& e : em->enemies) EXPECT_GT(where(e.get()).y, 0.6f) << e->name << " is not on its feet";
  rifle->setEnabled(true);

  int wavesDone = 0, dropsSeen = 0, ragdolls = 0;
  std::vector<std::string> severed;
  bool wasOpen = false;
  for (int frame = 0; frame < 60 * 300 && wavesDone < 2; ++frame) {
    frames(1);
    int active = 0;
    for (auto& d : game::Object_Pooler_Drops::SharedInstance->pooledObjects) active += d->activeSelf();
    dropsSeen = std::max(dropsSeen, active);
    const bool open = afterWave->enabled();
    if (open && !wasOpen) {
      ++wavesDone;
      for (auto& c : pool->objectsToPurge) {
        if (!c) continue;
        ragdolls += ZombieScene::bodyOf(c.get()) != nullptr;
        for (game::CopyAnim* ca : c->getComponentsInChildren<game::CopyAnim>(true))
          if (ca->dismembered) severed.push_back(ca->object()->name);
        if (game::NoSelfCol* b = ZombieScene::bodyOf(c.get()))
          for (game::CopyAnim* ca : b->copyAnims())
            if (ca->dismembered && !ca->object()->transform().isChildOf(&c->transform())) severed.push_back(ca->object()->name);
      }
      if (wavesDone == 1) {
        EXPECT_EQ(text("Zombie_Count_Text_UI"), "Zombies: 0");
        skip->onClick();
      } else {
        run(2.5);  // let the last one settle
        shot("corpse_heap.png");
      }
    }
    wasOpen = open;
  }
  if (wavesDone < 2) {
    std::printf("shots %d limb hits %d plates %d props %d enemies %zu pool %d\n", rifle->shots, rifle->limbHits,
                rifle->plateHits, rifle->propHits, em->enemies.size(), pool->pooledCount());
    for (auto& e : em->enemies) {
      eng::Vec3 p = where(e.get());
      game::NoSelfCol* b = ZombieScene::bodyOf(e.get());
      std::printf("  %s at %.2f %.2f dead %d health %.0f\n", e->name.c_str(), p.x, p.y, b ? b->dead : -1, b ? b->Health : -1);
    }
  }
  ASSERT_EQ(wavesDone, 2) << "the waves did not end; kills " << em->num_Total_Kills;
  EXPECT_EQ(em->Wave_number, 2);
  EXPECT_EQ(eng::Prefs::GetInt("Wave"), 2);
  EXPECT_EQ(text("Wave_Text"), "Wave:2");
  EXPECT_EQ(em->num_Total_Kills, 4 + 5);
  std::string cut;
  for (auto& n : severed) cut += n + " ";
  EXPECT_EQ(log.count("Target is Totally Dead"), ragdolls);  // walkers die without the line
  EXPECT_GE(ragdolls, 1);
  EXPECT_GE(log.count("Resurrected"), 1);
  EXPECT_NE(cut.find("arm"), std::string::npos);
  EXPECT_NE(cut.find("leg"), std::string::npos);
  EXPECT_GE(dropsSeen, 1);
  EXPECT_GT(rifle->limbHits, 20);
  // The corpses of wave 2 lie in the street: low, and not scattered to the ends of the world.
  for (auto& c : pool->objectsToPurge) {
    if (!c || !c->activeInHierarchy()) continue;
    const eng::Vec3 p = where(c.get());
    EXPECT_LT(p.y, 0.8f) << c->name;
    EXPECT_GT(p.x, -2.0f);
    EXPECT_LT(p.x, 14.0f);
  }
}

}  // namespace
}  // namespace ztest
