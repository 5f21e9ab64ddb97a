/*
 * Runs the waves: a repeating timer takes bodies from the shared ObjectPooler, and kills move them
 * from the pool to its purge list. The pool's count drives the zombie label and the after-wave
 * canvas, whose skip button calls Reset_Wave to rebuild the pool and start the next wave. Wave_num
 * advances the wave number, light and special variants together and stores the number. At start a
 * stored wave is replayed through Add_Zombie_to_pool before Wave_num moves on from it.
 */
#include "game/zombies/EnemyManager.h"

#include <algorithm>
#include <string>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/core/StoredNumbers.h"
#include "game/player/Player_Health.h"
#include "game/zombies/ObjectPooler.h"

namespace game {

namespace {
void show(eng::Text* label, const char* prefix, int n) {
  if (label) label->text = prefix + std::to_string(n);
}
}  // namespace

EnemyManager::EnemyManager() {
  expose("Spawn", [this] { Spawn(); });
  expose("Reset_Wave", [this] { Reset_Wave(); });
  expose("Wave_num", [this] { Wave_num(); });
  expose("Add_Zombie_to_pool", [this] { Add_Zombie_to_pool(); });
  expose("Check_Corpse_Num", [this] { Check_Corpse_Num(); });
}

// Wave 10 gives 225, and from wave 85 on the level stays at 0. A negative count is treated as no
// waves.
int EnemyManager::LightLevelAfterWaves(int waves) { return std::max(0, 255 - 3 * std::max(0, waves)); }

// Can be null when no pooler exists, so callers check the result before using it.
ObjectPooler* EnemyManager::pool() const { return ObjectPooler::SharedInstance.get(); }

void EnemyManager::onCreate() {
  ZombieCounter_Text_UI = FindWithTag<eng::Text>("Zombie_Count_Text_UI");
  Canvas_AfterWave = FindWithTag<eng::Canvas>("Canvas_AfterWave");
  Canvas_Interactive = FindWithTag<eng::Canvas>("Canvas_Interactive");
  Waves_Survived = FindWithTag<eng::Text>("Waves_Survived");
  Total_Kills = FindWithTag<eng::Text>("Total_Kills");
  TimerTxt = FindWithTag<eng::Text>("Wave_Timer_Text");
  Wave_text = FindWithTag<eng::Text>("Wave_Text");
  Skip_Button = FindWithTag<eng::Button>("SKIP_BUTTON");
  Player = eng::findWithTag("Player");
  if (eng::Object* p = Player.get()) {
    Player_Transform = &p->transform();
    Player_Health = p->getComponent<game::Player_Health>();
  }
}

void EnemyManager::onStart() {
  if (eng::Object* p = Player.get()) PI = p->getComponent<PlayerInventory>();
  if (PlayerInventory* inv = PI.get())
    if (eng::Light2D* light = Global_Lighting.get()) inv->SetMainLight(light);
  show(ZombieCounter_Text_UI.get(), "Zombies: ", pool() ? pool()->pooledCount() : 0);
  if (eng::Button* b = Skip_Button.get()) b->onClick.add([this] { Reset_Wave(); });
  // With a stored wave of 4, the four earlier steps are replayed and the light is set to 243. The
  // Wave_num call below then starts wave 5 at 240, the level an unbroken game has there.
  if (eng::Prefs::HasKey(PrefKeys::Wave)) {
    // Held inside the waves the pool can build: each wave so far adds a zombie made up front.
    Wave_number = ReadInt(PrefKeys::WaveKey);
    Add_Zombie_to_pool();
  } else {
    eng::Prefs::SetInt(PrefKeys::Wave, 0);
    Wave_number = 0;
    if (ObjectPooler* p = pool()) p->Reset_Pool();
    ColorNum = 255;
  }
  Wave_num();
  invokeRepeating("Spawn", spawnTime, spawnTime, [this] { Spawn(); });
}

void EnemyManager::update() {
  zedCount = pool() ? pool()->pooledCount() : 0;
  // A missing pool counts as zero zombies, so the canvas also shows then.
  if (eng::Canvas* c = Canvas_AfterWave.get()) c->setEnabled(zedCount <= 0);
}

// Four calls only count and the fifth adds a special variant to the pool's templates. With three
// variants, calls 5, 10 and 15 add indexes 0, 1 and 2, and later additions repeat index 2.
void EnemyManager::specialStep() {
  if (incrementsby5 < 4) {
    incrementsby5 += 1;
    return;
  }
  if (!Special_Infected.empty()) {
    // Keeps an index set from outside within the list; the list is known not to be empty here.
    int i = std::clamp(special_Variant_num, 0, static_cast<int>(Special_Infected.size()) - 1);
    if (ObjectPooler* p = pool()) p->objectsToPool.push_back(Special_Infected[i]);
  }
  incrementsby5 = 0;
  if (special_Variant_num < static_cast<int>(Special_Infected.size()) - 1) special_Variant_num += 1;
}

void EnemyManager::setLightLevel() {
  // A level outside 0..255 would wrap to a bright light as an 8-bit channel: hold it at the ends.
  float c = std::clamp(ColorNum, 0, 255) / 255.0f;
  eng::Color colour(c, c, c, 1);
  if (eng::Light2D* light = Global_Lighting.get()) light->color = colour;
  // The inventory gets the same colour as the light, so its `old_color` keeps up with the wave.
  if (PlayerInventory* inv = PI.get()) inv->old_color = colour;
}

void EnemyManager::showCounts() {
  show(ZombieCounter_Text_UI.get(), "Zombies: ", pool() ? pool()->pooledCount() : 0);
  show(Wave_text.get(), "Wave:", Wave_number);
}

void EnemyManager::Wave_num() {
  if (PlayerInventory* inv = PI.get()) inv->Deactivate_NVG();
  // Past the last wave the pool can hold, the waves repeat it rather than grow.
  const bool grows = Wave_number < PrefKeys::MaxWave;
  if (grows) Wave_number += 1;
  // Starting from 255 the steps of 3 land exactly on 0. The light keeps falling, and specialStep
  // keeps running, even after the wave number has stopped growing.
  if (ColorNum > 0) ColorNum -= 3;
  specialStep();
  setLightLevel();
  // Both callers rebuild the pool before Wave_num, so this extra zombie is added to the amount
  // after that rebuild.
  if (ObjectPooler* p = pool(); p && grows) p->amountToPool += 1;
  showCounts();
  eng::Prefs::SetInt(PrefKeys::Wave, Wave_number);
  eng::Prefs::Save();
  if (eng::Canvas* c = Canvas_Interactive.get()) {
    c->setEnabled(true);
    invoke("Hide_Interactive", 7, [this] {
      if (eng::Canvas* ci = Canvas_Interactive.get()) ci->setEnabled(false);
    });
  }
}

void EnemyManager::Add_Zombie_to_pool() {
  const int a = Wave_number;
  // Repeats the pool growth of every earlier wave first, so that one Reset_Pool afterwards works
  // from the final amount and template list.
  for (int i = 0; i < a; ++i) {
    specialStep();
    if (ObjectPooler* p = pool()) p->amountToPool += 1;
  }
  if (ObjectPooler* p = pool()) p->Reset_Pool();
  // A resumed game is as dark as the same wave of an unbroken game (Wave_num takes its step next).
  ColorNum = LightLevelAfterWaves(a);
  setLightLevel();
  showCounts();
}

void EnemyManager::Spawn() {
  // Limits the bodies alive at once, not the size of the wave; KillZombie frees a place and a
  // later timer tick fills it.
  if (current_enemy_num >= Allowed_enemy_num) {
    eng::log::info("Exceeded Number of Enemies");
    return;
  }
  ObjectPooler* p = pool();
  Enemy = p ? p->GetPooledObject() : nullptr;
  eng::Object* e = Enemy.get();
  if (!e) {
    eng::log::info("Enemy Spawn Returned as Null");
    return;
  }
  // The body is moved before it is switched on, so it does not become active at its old place.
  if (!spawnPoints.empty() && spawnPoints[0]) e->transform().setPosition(spawnPoints[0]->position());
  e->setActive(true);
  enemies.emplace_back(e);
  current_enemy_num += 1;
}

void EnemyManager::removeEnemy(eng::Object* zombie) {
  // A body that is not in the list is ignored, so calling this twice does no harm.
  auto it = std::find_if(enemies.begin(), enemies.end(), [zombie](const auto& r) { return r.get() == zombie; });
  if (it != enemies.end()) enemies.erase(it);
}

void EnemyManager::KillZombie(eng::Object* Zombie_Object) {
  num_Total_Kills += 1;
  show(Total_Kills.get(), "Total Kills: ", num_Total_Kills);
  // The order matters: the body must be on the purge list before Check_Corpse_Num measures it, and
  // out of the pool before the label is refreshed.
  if (ObjectPooler* p = pool()) {
    p->objectsToPurge.emplace_back(Zombie_Object);
    p->removeFromPool(Zombie_Object);
  }
  show(ZombieCounter_Text_UI.get(), "Zombies: ", pool() ? pool()->pooledCount() : 0);
  Check_Corpse_Num();
  if (current_enemy_num > 0) current_enemy_num -= 1;
}

void EnemyManager::Check_Corpse_Num() {
  ObjectPooler* p = pool();
  // With 10 corpses allowed, the 11th entry hides index 0 and the 12th hides index 1, so the
  // oldest go first. Entries stay on the list here, which is why an advancing index is enough.
  if (!p || static_cast<int>(p->objectsToPurge.size()) <= Allowed_Corpse_num) return;
  if (current_Corpse_num >= 0 && current_Corpse_num < static_cast<int>(p->objectsToPurge.size()))
    if (eng::Object* corpse = p->objectsToPurge[current_Corpse_num].get()) corpse->setActive(false);
  current_Corpse_num += 1;
}

void EnemyManager::Reset_Wave() {
  if (ObjectPooler* p = pool()) {
    p->Purge();
    p->Reset_Pool();
  }
  Wave_num();
  num_Waves_Survived += 1;
  show(Waves_Survived.get(), "Waves Survived: ", num_Waves_Survived);
  // Corpse hiding starts again from the first entry of the purge list in the new wave.
  current_Corpse_num = 0;
}

}  // namespace game
