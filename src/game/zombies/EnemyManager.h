#pragma once
// The wave logic on the manager object (tag "Enemy Manager"): builds each wave's pool, spawns its
// bodies one at a time, counts kills, hides old corpses, darkens the night and stores the wave.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"

namespace eng {
class Text;
class Canvas;
class Button;
class Light2D;
}  // namespace eng

namespace game {

class PlayerInventory;
class Player_Health;
class ObjectPooler;

class EnemyManager : public eng::Component {
 public:
  eng::Ref<eng::Object> Player;
  eng::Ref<eng::Transform> Player_Transform;
  eng::Ref<PlayerInventory> PI;
  eng::Ref<game::Player_Health> Player_Health;
  float spawnTime = 1;
  std::vector<eng::Ref<eng::Transform>> spawnPoints;
  std::vector<eng::Ref<eng::Object>> enemies;
  eng::Ref<eng::Object> Enemy;
  int zedCount = 0;
  eng::Ref<eng::Text> ZombieCounter_Text_UI;
  eng::Ref<eng::Canvas> Canvas_AfterWave;
  eng::Ref<eng::Canvas> Canvas_Interactive;
  eng::Ref<eng::Text> Waves_Survived;
  eng::Ref<eng::Text> Total_Kills;
  int num_Total_Kills = 0;
  int num_Waves_Survived = 0;
  int incrementsby5 = 0;
  int special_Variant_num = 0;
  int Wave_number = 0;
  std::vector<eng::Template> Special_Infected;
  eng::Ref<eng::Text> TimerTxt;
  eng::Ref<eng::Text> Wave_text;
  eng::Ref<eng::Button> Skip_Button;
  int Allowed_Corpse_num = 10;
  int current_Corpse_num = 0;
  int Allowed_enemy_num = 5;
  int current_enemy_num = 0;
  eng::Ref<eng::Light2D> Global_Lighting;
  int ColorNum = 255;

  EnemyManager();
  void onCreate() override;
  void onStart() override;
  void update() override;

  void KillZombie(eng::Object* Zombie_Object);
  void Spawn();
  void Reset_Wave();
  void Wave_num();
  void Add_Zombie_to_pool();
  void Check_Corpse_Num();

  // Drops a body from `enemies` (the killing parts do this before `KillZombie`).
  void removeEnemy(eng::Object* zombie);

  // The light level of a wave in a game played without a break: 255, 3 darker per wave, never
  // below 0.
  static int LightLevelAfterWaves(int waves);

 private:
  ObjectPooler* pool() const;
  void specialStep();
  void setLightLevel();
  void showCounts();
};

}  // namespace game
