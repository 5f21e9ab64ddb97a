#include "content/scenes/offline_banner.h"

#include "content/scenes/interface.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"

namespace content::scenes {

namespace {
// The band along the bottom edge that the HUD and the menus leave free (their lowest labels end
// about 50 units above it).
constexpr float kLift = 4;
constexpr float kHeight = 40;
constexpr float kWidth = 980;
}  // namespace

eng::Image* buildOfflineBanner(eng::Object* parent) {
  namespace ui = eng::ui;
  eng::Canvas* canvas = ui::makeCanvas("Service_Unavailable_Canvas", Sort::Readouts + 1, parent);
  eng::Image* strip = ui::makePanel("Service_Unavailable", canvas->object(), eng::Anchor::Bottom, {0, kLift},
                                    {kWidth, kHeight});
  strip->raycastTarget = false;
  strip->cornerRadius = kHeight / 2;
  strip->outlineColor = eng::Color::hex(0xe0a040);
  strip->outlineWidth = 2;
  ui::makeImage("Offline_Icon", strip->object(), eng::Anchor::Left, {30, 0}, {32, 32}, "ui/icon_offline")
      ->raycastTarget = false;
  eng::Text* t = ui::makeText("Line", strip->object(), eng::Anchor::Stretch, {22, 0}, {-96, 0},
                              "Offline: adverts and resupply are unavailable", 28);
  t->wrap = false;
  t->color = kScreenGold;
  return strip;
}

}  // namespace content::scenes
