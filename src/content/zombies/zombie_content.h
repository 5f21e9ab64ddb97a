#pragma once
// The zombies' part of the game's content: the zombie templates (ragdoll variants, special
// variants, the walker), the pickups they drop, destructible props, and the wave manager object
// that runs the waves. A scene builder calls registerTemplates() once and then the builders below.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/Roster.h"

namespace eng {
class Object;
class Light2D;
}  // namespace eng

namespace content::zombies {

// Template names.
inline constexpr const char* kWalkerA = "Zombie_Walker_A";  // ordinary, 100 health, rises once
inline constexpr const char* kWalkerB = "Zombie_Walker_B";  // ordinary, 120 health, stays down
inline constexpr const char* kWalkerC = "Zombie_Walker_C";  // ordinary, 80 health, rises twice
inline constexpr const char* kRunner = "Zombie_Runner";      // special: quick, 70 health, rises once
inline constexpr const char* kBrute = "Zombie_Brute";        // special: big and heavy, 250 health
inline constexpr const char* kArmoured = "Zombie_Armoured";  // special: armour plates, 150 health
inline constexpr const char* kPatrol = "Zombie_Patrol";      // walker moved by code, 100 health
inline constexpr const char* kDropAmmo = "Drop_Ammo";
inline constexpr const char* kDropHealth = "Drop_Health";
inline constexpr const char* kDropCash = "Drop_Cash";
inline constexpr const char* kDropSample = "Drop_Sample";
inline constexpr const char* kHangingSign = "Prop_Hanging_Sign";
inline constexpr const char* kSplat = "Splat";

// Layers the zombie content uses: the game's roster (limbs on the layer the melee detector watches).
inline constexpr int kZombieLayer = game::Layers::Enemy;
inline constexpr int kPickupLayer = game::Layers::Pickup;
inline constexpr int kDeadGroundCheckLayer = game::Layers::Dead;
inline constexpr int kBonesLayer = game::Layers::Bones;
inline constexpr int kArmorLayer = game::Layers::Armor;

// Every zombie template has its origin this high over its feet: the height of the soldier's body
// root, which the walkers walk towards. Spawn points stand this high over the ground.
float spawnHeight();

// Registers every template above with eng::Templates and names the layers (idempotent per engine).
void registerTemplates();

// The templates a wave draws from, and those added every fifth wave, in order.
std::vector<std::string> ordinaryTemplates();
std::vector<std::string> specialTemplates();

struct WaveManagerSettings {
  eng::Vec3 position{0.0f};
  // Where bodies appear (the first is used); on the ground.
  std::vector<eng::Vec3> spawnPoints{{12.0f, 0.96f, 0.0f}};
  int amountToPool = 5;      // bodies in the first wave
  int allowedEnemies = 6;    // bodies in play at once
  int allowedCorpses = 12;   // corpses kept visible
  float spawnTime = 1.0f;
  int dropsToPool = 24;
  eng::Light2D* globalLight = nullptr;
  // Empty: ordinaryTemplates() and specialTemplates().
  std::vector<std::string> templates;
  std::vector<std::string> specials;
};

// The manager object (tag "Enemy Manager") with EnemyManager, Dollars_Handler, the zombie pool,
// the drops pool and the spawn points.
eng::Object* buildWaveManager(const WaveManagerSettings& settings);

// The soldier's death screen: the vignette (tag "DeathVignette", clip "DeathSequence"), the screen
// (tag "Death_UI") with its retry and quit buttons, and the Death_Sequence object driving them. The
// in-game interface to hide on death is the scene's object tagged "UI".
eng::Object* buildDeathScreen();

// The scene's blood system (tag "SplatParticle"): every limb's drops fly through it, and where one
// lands on the street, a wall or a background collider a "Splat" is stamped.
eng::Object* buildBloodSystem();
// The "Splat" template alone (idempotent), for scenes without the zombies.
void registerSplatTemplate();

// A destructible sign hanging from two chains (distance joints to points of the world).
eng::Object* buildHangingProp(const eng::Vec3& position, float chainLength = 0.8f);

}  // namespace content::zombies
