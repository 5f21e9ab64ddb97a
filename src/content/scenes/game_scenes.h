#pragma once
// The three scenes of the game: the title menu (build index 0), the wave level (build index 1) and
// the base "Base_v1". Each starts on its own too (--scene): the base and the wave level hold their
// own soldier, who switches himself off when one arrives from an earlier scene.
namespace content::scenes {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kWaveLevel = "Wave_Level";
inline constexpr const char* kBaseScene = "Base_v1";

// The keep-alive ID of the soldier.
inline constexpr const char* kSoldierID = "Player";

void buildMenuScene();
void buildBaseScene();
void buildWaveLevel();

// Registers every template the scenes use and the interface's animation targets (once per run).
void registerSceneTemplates();

}  // namespace content::scenes
