// The workshop: canvas 5 of the soldier's interface. The view closes in on the weapon in hand, whose
// own slot buttons sit beside its mounts; the read-outs of the weapon's level stay top left, the
// attachments for the chosen slot are listed on the right, and a line joins the chosen slot button
// to its mount.
#include "content/scenes/interface.h"
#include "engine/core/core.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui_build.h"
#include "game/core/AttachmentCatalogue.h"
#include "game/core/Roster.h"
#include "game/economy/Attachments_Holder.h"

namespace content::scenes {

namespace ui = eng::ui;
using eng::Anchor;
using eng::Color;
using eng::Image;
using eng::Object;
using eng::Text;
using eng::TextAlign;
using eng::Vec2;

namespace {

const Color& kGold = kScreenGold;
const Color& kMuted = kScreenMuted;

struct ListKind {
  const char* kind;
  const char* title;
};
// In the order of the slot buttons: Optic, Grip, Muzzle, Rail_side, Rail_bottom.
const ListKind kLists[] = {{"Optic", "OPTICS"},
                           {"Grip", "GRIPS"},
                           {"Muzzle", "MUZZLES"},
                           {"Rail_Side", "SIDE RAIL"},
                           {"Rail_Bottom", "BOTTOM RAIL"}};

// One entry: the attachment's icon, its name and the weapon level it needs.
void entry(Object* content, const game::AttachmentRecord& r, Object* holder, int index) {
  eng::Button* b = ui::makeButton("Attachment_" + std::to_string(r.id), content, Anchor::Top, {0, 0}, {520, 110}, "");
  b->onClick.setMethod(holder, "Select_Attachment", index);
  Object* o = b->object();
  Image* icon = ui::makeImage("Icon", o, Anchor::Left, {14, 0}, {96, 96}, r.icon);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  const bool none = r.sprite.empty();
  std::string shown = none ? "None" : r.name;
  for (char& c : shown)
    if (c == '_') c = ' ';
  screenLabel("Name", o, Anchor::Left, {128, 0}, {270, 50}, shown, 34, TextAlign::Left, Color(1, 1, 1, 1));
  screenLabel("Level", o, Anchor::Right, {-24, 0}, {100, 50}, "Lv " + std::to_string(r.Level), 30, TextAlign::Right,
              kGold);
}

}  // namespace

Text* screenLabel(const std::string& name, Object* parent, Anchor anchor, Vec2 at, Vec2 size, const std::string& s,
                  float font, TextAlign align, Color colour) {
  Text* t = ui::makeText(name, parent, anchor, at, size, s, font, align);
  t->color = colour;
  t->wrap = false;
  return t;
}

WorkshopScreen buildWorkshopScreen(Object* parent) {
  WorkshopScreen w{};
  w.canvas = taggedCanvas("Canvas_Workshop", game::Tags::Canvas_Workshop, Sort::Menu, parent);
  Object* root = w.canvas->object();

  // The weapon's level, top left.
  Image* info = ui::makePanel("Weapon_Info", root, Anchor::TopLeft, {40, -290}, {520, 220});
  Object* io = info->object();
  screenLabel("Title", io, Anchor::TopLeft, {28, -22}, {460, 40}, "WORKSHOP", 30, TextAlign::Left, kMuted);
  screenLabel("Weapon_Name", io, Anchor::TopLeft, {28, -70}, {460, 56}, "", 46, TextAlign::Left, Color(1, 1, 1, 1))
      ->object()
      ->setTag(game::Tags::name_text);
  screenLabel("Weapon_Level", io, Anchor::TopLeft, {28, -132}, {200, 44}, "Level 0", 34, TextAlign::Left, kGold)
      ->object()
      ->setTag(game::Tags::level_text);
  Text* exp = screenLabel("Weapon_Exp", io, Anchor::TopRight, {-28, -132}, {240, 44}, "EXP 0/1000", 28,
                          TextAlign::Right, kMuted);
  exp->font = Text::kMono;
  exp->object()->setTag(game::Tags::Exp_text);
  Image* track = ui::makeImage("Exp_Track", io, Anchor::StretchBottom, {0, 30}, {-56, 20}, "", Color(1, 1, 1, 0.12f));
  track->cornerRadius = 10;
  track->raycastTarget = false;
  Image* bar = ui::makeImage("Exp_Bar", track->object(), Anchor::Stretch, {0, 0}, {0, 0}, "ui/xp_bar_fill");
  bar->fillMethod = eng::FillMethod::Horizontal;
  bar->setFillAmount(0);
  bar->raycastTarget = false;
  bar->object()->setTag(game::Tags::Exp_bar);

  // The attachments of the chosen slot, right; none shows until a slot is touched.
  screenLabel("Hint", root, Anchor::Bottom, {-20, 90}, {900, 50}, "Touch a slot on the weapon", 32, TextAlign::Center,
              kMuted);
  for (const ListKind& k : kLists) {
    Image* panel =
        ui::makePanel(std::string("Workshop_List_") + k.kind, root, Anchor::TopRight, {-40, -150}, {600, 800});
    Object* po = panel->object();
    auto* holder = po->addComponent<game::Attachments_Holder>();
    holder->kind = k.kind;
    screenLabel("Title", po, Anchor::StretchTop, {0, -24}, {-60, 60}, k.title, 44, TextAlign::Center, kGold);
    eng::ScrollRect* list = ui::makeScrollList("List", po, Anchor::Stretch, {0, -50}, {-40, -140});
    Object* content = list->content ? list->content->object() : list->object();
    int index = 0;
    // The kind's empty attachment first (taking the fitted one off), then the rest in catalogue order.
    for (int pass = 0; pass < 2; ++pass)
      for (const game::AttachmentRecord& r : game::AttachmentCatalogue::Shared().records())
        if (r._class == k.kind && r.sprite.empty() == (pass == 0)) entry(content, r, po, index++);
    po->setActive(false);
    w.lists.push_back(po);
  }

  // The message of the last fitting, under the weapon, shown for two seconds.
  Image* pop = ui::makePanel("Workshop_Popup_Panel", root, Anchor::Bottom, {-20, 170}, {620, 90});
  pop->color = Color(0, 1, 0, 0.25f);
  pop->setEnabled(false);
  pop->raycastTarget = false;
  pop->object()->setTag(game::Tags::Workshop_Popup);
  Text* popText = screenLabel("Workshop_Popup_Text", pop->object(), Anchor::Stretch, {0, 0}, {-30, 0}, "", 38,
                              TextAlign::Center, Color(0, 1, 0, 1));
  popText->shadow = true;
  popText->setEnabled(false);
  popText->object()->setTag(game::Tags::Workshop_Popup_Text);

  w.back = menuButton("Workshop_Back_Button", root, Anchor::BottomLeft, {230, 80}, "BACK");

  // The line from the chosen slot button to its mount, in the world.
  Object* line = Object::create("Workshop_Line");
  auto* lr = line->addComponent<eng::LineRenderer>();
  lr->width = 0.006f;
  lr->color = Color(1, 0.92f, 0.6f, 0.9f);
  lr->lit = false;
  lr->sortingOrder = 60;
  lr->setEnabled(false);
  w.line = lr;
  return w;
}

}  // namespace content::scenes
