#pragma once
// The operator's level: experience from damaging zombies fills a bar; a full bar is a level.
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {
class Text;
class Image;
}  // namespace eng

namespace game {

class Level : public eng::Component {
 public:
  static inline eng::Ref<Level> SharedInstance;
  int level = 0;
  float exp = 0;
  eng::Ref<eng::Text> level_text;
  eng::Ref<eng::Text> Exp_text;
  eng::Ref<eng::Image> expBar;
  float initial_xp_multiplier = 0.001f;
  // The multiplier set in the scene, from which the level's own one is derived.
  float scene_xp_multiplier = 0.001f;

  Level();
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  void Level_up_handler(float exp_recieved);
  void level_check();
  void SetEXP();
  void SetLvl();

  // The bar's progress 0..1 (kept here too, so it works without a bar on screen).
  float fill() const { return fill_; }
  void dumpState(std::vector<std::pair<std::string, std::string>>& out) const override;

  // Each level needs more experience: the scene's multiplier less 0.0001 a level, down to 0.0002.
  // Derived from the level rather than counted down, so a scene load does not make levels cheap again.
  static float MultiplierForLevel(float sceneMultiplier, int level);

 private:
  void setFill(float f);
  void showExp();
  void showLevel();
  float fill_ = 0;
};

}  // namespace game
