#pragma once
// The title menu: starts the game in the base and keeps the allowed-enemies setting, shown on a
// slider with its value beside it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
struct AsyncLoad;
class Image;
class Slider;
class Text;
}  // namespace eng

namespace game {

class MainMenu : public eng::Component {
 public:
  std::shared_ptr<eng::AsyncLoad> async;
  eng::Ref<eng::Image> Radial_Indicator;
  eng::Ref<eng::Slider> NumberOfEnemies_Slidebar;
  eng::Ref<eng::Text> NumberOfEnemies_Text;
  int AllowedNumberofEnemies = 0;

  MainMenu();
  void onCreate() override;
  void onStart() override;
  void fixedUpdate() override;
  void update() override;

  void Load();
};

}  // namespace game
