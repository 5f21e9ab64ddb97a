// The outfit screen: canvas 6 of the soldier's interface. Four rows of pieces (head, torso, vest,
// trousers), each piece asking for an operator level, and the armour counter where the helmet and
// the vest are bought up or sold down a level.
#include "content/scenes/interface.h"
#include "engine/core/core.h"
#include "engine/ui/ui_build.h"
#include "game/arsenal/Customization_Handler.h"
#include "game/core/Roster.h"

namespace content::scenes {

namespace ui = eng::ui;
using eng::Anchor;
using eng::Color;
using eng::Object;
using eng::Text;
using eng::TextAlign;
using eng::Vec2;

namespace {

const Color& kGold = kScreenGold;
const Color& kMuted = kScreenMuted;

// Operator level each piece number asks for; 3, the masked outfit, is free at any level.
constexpr int kLevelFor[] = {0, 3, 8, 8};
constexpr float kThumb = 120;

struct Row {
  const char* title;
  const char* button;  // "Head" gives "Head_0" .. "Head_3"
  const char* apply;
  const char* thumb;  // thumbnail sprite, %d for the number
};
const Row kRows[] = {{"HEAD", "Head", "Apply_Head", "soldier/outfit/head_%d"},
                     {"TORSO", "Torso", "Apply_Torso", "soldier/outfit/torso_%d_body"},
                     {"VEST", "Vest", "Apply_Vest", "soldier/outfit/vest_%d"},
                     {"TROUSERS", "Trousers", "Apply_Pants", "soldier/outfit/trousers_%d_leg_upper"}};

std::string numbered(const char* pattern, int n) {
  char buf[96];
  std::snprintf(buf, sizeof buf, pattern, n);
  return buf;
}

}  // namespace

OutfitScreen buildOutfitScreen(Object* parent) {
  OutfitScreen o{};
  o.canvas = taggedCanvas("Canvas_Customization", game::Tags::Canvas_Customization, Sort::Menu, parent);
  Object* root = o.canvas->object();
  auto* handler = root->addComponent<game::Customization_Handler>();

  eng::Image* panel = ui::makePanel("Outfit_Panel", root, Anchor::Right, {-30, -60}, {880, 900});
  Object* po = panel->object();
  screenLabel("Title", po, Anchor::StretchTop, {0, -20}, {-60, 60}, "OUTFIT", 48, TextAlign::Center, kGold);
  for (int r = 0; r < 4; ++r) {
    const Row& row = kRows[r];
    const float y = -96 - r * 142.0f;
    screenLabel(std::string(row.button) + "_Title", po, Anchor::TopLeft, {30, y - 50}, {170, 40}, row.title, 30,
                TextAlign::Left, kMuted);
    for (int n = 0; n < 4; ++n) {
      eng::Button* b = ui::makeButton(std::string(row.button) + "_" + std::to_string(n), po, Anchor::TopLeft,
                                      {210 + n * 160.0f, y}, {kThumb + 8, kThumb + 8}, "");
      b->onClick.setMethod(root, "Check_Level", kLevelFor[n]);
      b->onClick.addMethod(root, row.apply, n);
      eng::Image* thumb =
          ui::makeImage("Thumbnail", b->object(), Anchor::Stretch, {0, 6}, {-30, -40}, numbered(row.thumb, n));
      thumb->preserveAspect = true;
      thumb->raycastTarget = false;
      const std::string need = n == 3 ? "Any Lv" : "Lv " + std::to_string(kLevelFor[n]);
      screenLabel("Level", b->object(), Anchor::Bottom, {0, 18}, {kThumb, 30}, need, 22, TextAlign::Center, kGold);
    }
  }

  // The armour counter along the bottom of the panel.
  Text* armour =
      screenLabel("Armour_Text", po, Anchor::Bottom, {0, 176}, {820, 40}, "", 28, TextAlign::Center, Color(1, 1, 1, 1));
  handler->Armour_Text = armour;
  struct Trade {
    const char* name;
    const char* label;
    const char* method;
    float x, y;
  };
  const Trade trades[] = {{"Upgrade_Helmet_Button", "HELMET + $750", "Upgrade_Helmet_Btn", -210, 100},
                          {"Downgrade_Helmet_Button", "HELMET -", "Downgrade_Helmet_Btn", -210, 30},
                          {"Upgrade_Vest_Button", "VEST + $1000", "Upgrade_Vest_Btn", 210, 100},
                          {"Downgrade_Vest_Button", "VEST -", "Downgrade_Vest_Btn", 210, 40}};
  for (const Trade& t : trades) {
    eng::Button* b = ui::makeButton(t.name, po, Anchor::Bottom, {t.x, t.y}, {380, 60}, t.label, 28);
    b->onClick.setMethod(root, t.method);
  }

  o.back = menuButton("Outfit_Back_Button", root, Anchor::BottomLeft, {230, 80}, "BACK");
  return o;
}

}  // namespace content::scenes
