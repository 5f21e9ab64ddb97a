/*
 * Builds the weapon counters of the base scene: two full-screen card lists, two floating prompts,
 * and the behaviours that drive them. buildArsenal is the entry point. It registers the card
 * templates first, then builds each screen, wires its buttons and attaches the counter's
 * behaviour, handing over the widgets that behaviour needs. The screen builders return plain
 * structs of pointers, so layout stays apart from wiring. Small components then poll game state
 * every update and rewrite a text when its answer changes. Prices and bonuses come from shared
 * constants, which feed both the button texts and the calls behind them.
 */
#include "content/scenes/arsenal.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/interface.h"
#include "content/soldier/soldier_content.h"
#include "engine/audio/audio_clips.h"
#include "engine/core/core.h"
#include "engine/ui/ui_build.h"
#include "game/arsenal/Ammo_Supplies.h"
#include "game/arsenal/GunLocker_Inventory.h"
#include "game/arsenal/PickupManager.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/arsenal/Samples_Dispenser.h"
#include "game/core/Roster.h"
#include "game/core/WeaponCatalogue.h"
#include "game/economy/Shop_Inventory.h"
#include "game/economy/Shop_UI_Weapon_Description.h"
#include "game/player/Android_Controls.h"
#include "game/ui/UI_Manager.h"
#include "game/weapons/PlayerShoot.h"

namespace content::scenes {

namespace ui = eng::ui;
using eng::Anchor;
using eng::Button;
using eng::Color;
using eng::Image;
using eng::Object;
using eng::Text;
using eng::TextAlign;
using eng::Vec2;
using eng::Vec3;
using M = game::UI_Manager;

namespace {

const Color kCardFace{0x1a / 255.0f, 0x20 / 255.0f, 0x2c / 255.0f, 0.96f};
constexpr Vec2 kCardSize{380, 0};  // the list stretches it to its own height
constexpr float kListHeight = 500;

Text* label(const std::string& name, Object* parent, Anchor anchor, Vec2 at, Vec2 size, const std::string& text,
            float fontSize, TextAlign align = TextAlign::Left, Color colour = {1, 1, 1, 1}) {
  return screenLabel(name, parent, anchor, at, size, text, fontSize, align, colour);
}

// The parts every card shares, on the description of either list.
void buildCardFace(Object* card, game::UI_Weapon_Description& d) {
  // Band, icon and magazine picture ignore raycasts, so a tap on them reaches the card's button
  // underneath.
  Image* band = ui::makeImage("Rarity_Band", card, Anchor::StretchTop, {0, -10}, {-40, 10}, "");
  band->cornerRadius = 5;
  band->raycastTarget = false;
  d.Background_Rarity_Color = band;
  d.Item_Name = label("Item_Name", card, Anchor::StretchTop, {0, -34}, {-40, 44}, "", 36);
  d.Rarity_class = label("Rarity_class", card, Anchor::StretchTop, {0, -80}, {-40, 34}, "", 28);
  Image* icon = ui::makeImage("Weapon_Icon", card, Anchor::Top, {0, -116}, {300, 104}, "");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  d.Weapon_Icon = icon;

  // The ranges passed to each row belong to the whole set of weapons, not to this card, so bars on
  // different cards can be compared.
  const soldier::WeaponStatRanges& ranges = soldier::weaponStatRanges();
  // Label and bar take 190 + 144 = 334 units, which fits the 340 left between 20-unit margins on a
  // 380-wide card. Rows are 32 high and placed 36 apart, so the third ends at -344, just above the
  // class line at -350.
  soldier::StatRowLayout rows;
  rows.labelWidth = 190;
  rows.barWidth = 144;
  rows.height = 32;
  rows.fontSize = ui::kTextSize - 2;
  // One variable serves as the out-parameter for all three rows. Each call overwrites it, so it
  // has to be copied into the description before the next row is built.
  Image* fill = nullptr;
  d.Penetration_Slider_Stats = soldier::weaponStatRow(card, "Penetration", {20, -240}, rows, ranges.penetration, fill);
  d.Pen_stats_Fill = fill;
  d.Fire_Rate_Slider_Stats = soldier::weaponStatRow(card, "Fire rate", {20, -276}, rows, ranges.fireRate, fill);
  d.rate_stats_Fill = fill;
  d.Power_Slider_Stats = soldier::weaponStatRow(card, "Damage", {20, -312}, rows, ranges.damage, fill);
  d.Pow_stats_Fill = fill;
  // The row helper makes its own texts, so they are found by their name ending. The loop runs
  // before Class and Capacity exist and leaves the item name and rarity alone, as their names do
  // not end in "_Label".
  for (Text* t : card->getComponentsInChildren<Text>(true))
    if (t->object()->name.ends_with("_Label")) t->raycastTarget = false;

  d.Class = label("Class", card, Anchor::TopLeft, {20, -350}, {260, 34}, "", ui::kTextSize - 2, TextAlign::Left,
                  kScreenMuted);
  Image* mag = ui::makeImage("Capacity_Icon", card, Anchor::TopRight, {-70, -352}, {30, 30}, "ui/icon_magazine");
  mag->preserveAspect = true;
  mag->raycastTarget = false;
  Text* capacity = label("Capacity", card, Anchor::TopRight, {-20, -350}, {52, 34}, "", ui::kTextSize - 2, TextAlign::Right);
  capacity->font = Text::kMono;
  d.Capacity = capacity;
}

// The card's own face: a rounded slate button.
template <class Description>
Object* cardRoot(const char* name, Description*& d) {
  // Description must derive from UI_Weapon_Description, because buildCardFace fills it through
  // that base. The card is made without a parent, and the new component comes back through `d` so
  // the caller can add the fields of its own list.
  Image* face = ui::makeImage(name, nullptr, Anchor::TopLeft, {0, 0}, kCardSize, "", kCardFace);
  face->cornerRadius = ui::kPanelRadius;
  face->outlineWidth = ui::kOutline;
  Object* card = face->object();
  card->addComponent<Button>();
  d = card->addComponent<Description>();
  buildCardFace(card, *d);
  return card;
}

// Template builder for the locker: the shared face plus a fixed invitation at the bottom. The
// description needs no more fields, so `d` is not used after cardRoot.
Object* lockerCard() {
  game::UI_Weapon_Description* d = nullptr;
  Object* card = cardRoot(kLockerCard, d);
  label("Take", card, Anchor::Bottom, {0, 22}, {300, 40}, "TAP TO TAKE", 28, TextAlign::Center, kScreenGold);
  return card;
}

// Template builder for the shop. Price and level texts start empty, and the description receives
// them together with the lock object, so whoever fills the card can set them and show or hide the
// lock.
Object* shopCard() {
  game::Shop_UI_Weapon_Description* d = nullptr;
  Object* card = cardRoot(kShopCard, d);
  Image* coin = ui::makeImage("Price_Icon", card, Anchor::BottomLeft, {20, 18}, {44, 44}, "ui/icon_dollar");
  coin->raycastTarget = false;
  Text* price = label("Price", card, Anchor::BottomLeft, {72, 16}, {260, 48}, "", 40, TextAlign::Left, kScreenGold);
  price->font = Text::kMono;
  d->Price = price;

  // The lock covers the whole card and, being a button of its own, keeps its taps from the card.
  Image* lock = ui::makeImage("Locked_Button", card, Anchor::Stretch, {0, 0}, {0, 0}, "", Color(0.03f, 0.04f, 0.06f, 0.82f));
  lock->cornerRadius = ui::kPanelRadius;
  // A white pressed tint leaves the colour unchanged, so a locked card gives no visual answer to a
  // press.
  lock->object()->addComponent<Button>()->pressedTint = {1, 1, 1, 1};
  Image* padlock = ui::makeImage("Lock_Icon", lock->object(), Anchor::Center, {0, 40}, {110, 110}, "ui/icon_lock");
  padlock->raycastTarget = false;
  padlock->preserveAspect = true;
  Text* level = ui::makeText("Locked_Button_Level_Text", lock->object(), Anchor::Center, {0, -70}, {300, 100}, "", 30);
  level->color = kScreenGold;
  d->Locked_Button = lock->object();
  d->Locked_Button_Level_Text = level;
  return card;
}

constexpr const char* kHoldLine = "Hold PICK UP";

// The crate's prompt says so when the soldier has all he can carry.
struct CrateHint : eng::Component {
  eng::Ref<game::Ammo_Supplies> crate;
  eng::Ref<Text> line;
  // Neither 0 nor 1, so the first update always differs and writes the line. After that the text
  // is touched only when the answer flips. A missing crate counts as not full and shows the hold
  // line.
  int shown = -1;
  void update() override {
    const game::Ammo_Supplies* c = crate.get();
    const int full = c && !c->anyBelowMaximum() ? 1 : 0;
    if (full == shown) return;
    shown = full;
    if (Text* t = line.get()) t->text = full ? "You carry all you can" : kHoldLine;
  }
};

// Shows a line while the list has no cards.
struct EmptyListLine : eng::Component {
  eng::Ref<Object> content;
  eng::Ref<Text> line;
  void update() override {
    Object* c = content.get();
    Text* t = line.get();
    if (!c || !t) return;
    bool any = false;
    // Cards that are inactive or already marked for destruction do not count, so the line can
    // appear in the same frame the last card is taken, before its object is gone.
    for (Object* o : c->children()) any |= o->activeSelf() && !o->destroyPending();
    // The text should be enabled exactly when there are no cards, so equal values mean it is
    // wrong. With no cards and the text off, false == false and it is switched on; with cards and
    // the text off, nothing is done.
    if (t->enabled() == any) t->setEnabled(!any);
  }
};

// The sell button says what the weapon in hand would fetch.
struct SellQuote : eng::Component {
  eng::Ref<Text> label;
  // -1 already means "nothing to sell", so the start value is -2 to force a first write. A price
  // of 0 is still a price and reads "+$0".
  int shown = -2;
  void update() override {
    auto* pm = game::FindWithTag<game::PickupManager>(game::Tags::Player);
    eng::Object* w = pm ? pm->currentWeapon.get() : nullptr;
    const game::PlayerShoot* ps = w ? w->getComponent<game::PlayerShoot>() : nullptr;
    const int pays = ps ? game::Shop_Inventory::SellPrice(*ps) : -1;
    if (pays == shown) return;
    shown = pays;
    if (Text* t = label.get()) t->text = pays < 0 ? "SELL (NOTHING IN HAND)" : "SELL IN HAND  +$" + std::to_string(pays);
  }
};

// What listScreen hands back for the two counters to complete with their own buttons. The objects
// belong to the canvas, not to this struct.
struct ListScreen {
  eng::Canvas* canvas;
  Image* panel;
  Object* content;
  Button* back;
};

// A full-screen counter: dimmer, titled panel, the sideways list of cards and a way back.
ListScreen listScreen(const std::string& name, const char* tag, const std::string& title, const char* contentTag,
                      const std::string& emptyLine, const std::string& hint, const char* backName, Object* parent) {
  ListScreen s{};
  s.canvas = taggedCanvas(name, tag, Sort::Menu, parent);
  Object* root = s.canvas->object();
  dimmer(root, 0.72f);
  // Below the balances and the base-menu button, which stay usable over the counter.
  s.panel = titledPanel("Panel", root, {1780, 780}, title, {0, -120});
  Object* p = s.panel->object();
  // The vertical budget of the 780-high panel: the hint ends at 90 + 36 = 126, the list runs from
  // 128 to 628, and the buttons take 24 + 104 = 128 from the bottom. That leaves 24 units between
  // list and buttons, so a change to kListHeight has to be checked against both.
  eng::ScrollRect* list =
      ui::makeScrollList("List", p, Anchor::StretchTop, {0, -128}, {-64, kListHeight}, eng::LayoutDirection::Row, 20);
  list->object()->getComponent<Image>()->color = Color(0, 0, 0, 0.25f);
  s.content = list->content->object();
  s.content->setTag(contentTag);
  // The line hangs on the list, not on its content, so it is neither laid out as a card nor
  // counted as one by EmptyListLine.
  Text* empty = ui::makeText("Empty_Line", list->object(), Anchor::Stretch, {0, 0}, {-120, -120}, emptyLine, 34);
  empty->color = kScreenMuted;
  // The watcher sits on the panel, apart from the text it switches off and on.
  auto* whenEmpty = p->addComponent<EmptyListLine>();
  whenEmpty->content = s.content;
  whenEmpty->line = empty;
  s.back = menuButton(backName, p, Anchor::BottomLeft, {32, 24}, "BACK", false, {260, 104});
  // Under the title, so neither runs into the other on any screen.
  label("Hint", p, Anchor::StretchTop, {0, -90}, {-80, 36}, hint, ui::kTextSize - 2, TextAlign::Center, kScreenMuted);
  return s;
}

// A secondary button anchored to the bottom right, with a smaller text so that the longer service
// captions fit.
Button* serviceButton(const std::string& name, Object* parent, Vec2 at, const std::string& text, Vec2 size = {330, 104}) {
  Button* b = menuButton(name, parent, Anchor::BottomRight, at, text, false, size);
  if (Text* t = b->object()->getComponentInChildren<Text>()) t->fontSize = 32;
  return b;
}

// Services take the interact button by the soldier's price list.
constexpr int kAmmoRefillPrice = 20;
// Each price is used twice, in the caption and in the call made on a tap. Change the constant, not
// one of the uses, or the button would show a different amount from the one passed on.
constexpr int kHealthPrice = 15;
constexpr int kShopSampleBonus = 25;
constexpr int kDispenserSampleBonus = 10;
// The dispenser's prizes: one Epic among them.
constexpr const char* kDispenserPrizes[] = {"mini-UZI", "P90", "M1-GARAND", "HK416", "MDR"};

// Where a counter lets a weapon go before the soldier takes it: on the ground in front of it.
eng::Transform* dropPoint(Object* area) {
  // The point is a child of the area and lies 0.4 below its position: an area at (5, 2, 0) gives
  // (5, 1.6, 0).
  Object* at = Object::create("Drop_Pos", area);
  at->transform().setPosition(area->transform().position() + Vec3(0, -0.4f, 0));
  return &at->transform();
}

// The soldier is kept across loads, so the interface reaches his behaviours at the moment of a tap.
template <class T>
T* soldierPart() {
  // Can be null when no tagged object carries the behaviour, so callers test the result before
  // using it.
  return game::FindWithTag<T>(game::Tags::Player);
}
game::Android_Controls* controls() { return game::FindWithTag<game::Android_Controls>(game::Tags::Android_Controls); }

// Weapons stocked under a counter, inactive until the counter hands them out.
std::vector<eng::Ref<Object>> stock(Object* counter, const std::vector<std::string>& names) {
  std::vector<eng::Ref<Object>> out;
  for (const std::string& n : names) {
    // A name without a template is skipped, so the result can be shorter than `names` and its
    // indices need not match. A repeated name gives a repeated weapon.
    Object* w = eng::Templates::instantiate(n, counter->transform().position(), eng::Quat(1, 0, 0, 0), counter);
    if (!w) continue;
    // The object carries the plain catalogue name, whatever instantiation called it.
    w->name = n;
    w->setActive(false);
    out.emplace_back(w);
  }
  return out;
}

// Every catalogue weapon once, by the operator level it asks for (the catalogue's order breaks ties).
std::vector<std::string> shopStock() {
  // Sorts a local copy, so the shared catalogue keeps its order. For example A at level 3, B at
  // level 1 and C at level 3 come out as B, A, C.
  std::vector<game::WeaponRecord> records = game::WeaponCatalogue::Shared().records();
  std::stable_sort(records.begin(), records.end(),
                   [](const game::WeaponRecord& a, const game::WeaponRecord& b) { return a.Level < b.Level; });
  std::vector<std::string> names;
  for (const game::WeaponRecord& r : records) names.push_back(r.name);
  return names;
}

}  // namespace

// The names added here are the ones the counters receive as Button_UI_Prefab, so this has to run
// before any counter spawns a card.
void registerArsenalTemplates() {
  eng::Templates::add(kLockerCard, lockerCard);
  eng::Templates::add(kShopCard, shopCard);
}

// Builds the locker's layout only. The deposit and back buttons do nothing until buildArsenal
// gives them handlers.
LockerScreen buildLockerScreen(Object* parent) {
  ListScreen s = listScreen("Canvas_Inventory", game::Tags::Canvas_Inventory, "GUN LOCKER", game::Tags::Gunlocker_Content,
                            "Your locker is empty. Deposit the weapon in your hands to store it here.",
                            "Tap a card to take that weapon", "Back_Button", parent);
  Object* p = s.panel->object();
  LockerScreen l{};
  l.canvas = s.canvas;
  l.content = s.content;
  l.back = s.back;
  l.deposit = menuButton("Deposit_Button", p, Anchor::BottomRight, {-32, 24}, "DEPOSIT IN HAND", true, {460, 104});
  return l;
}

// Builds the shop's layout and writes the given prices into the captions. Apart from the sell
// quote it attaches no behaviour, so the caller must wire handlers that charge the same amounts.
ShopScreen buildShopScreen(Object* parent, const ShopPrices& prices) {
  ListScreen s = listScreen("Canvas_Shop", game::Tags::Canvas_Shop, "WEAPON SHOP", game::Tags::Shop_Content,
                            "Nothing for sale.", "Bought weapons go to your gun locker", "Back_Button", parent);
  Object* p = s.panel->object();
  ShopScreen shop{};
  shop.canvas = s.canvas;
  shop.content = s.content;
  shop.back = s.back;
  // Buttons are laid from the right edge, each one width plus gap further left. Health covers 32
  // to 362 units from that edge, ammo 380 to 710, exchange 728 to 1098 and sell 1116 to 1486. The
  // two wider buttons cost an extra 40, hence the -40 for sell. In a 1780-wide panel sell begins
  // at 294, and BACK ends at 292, so the row has no room to grow.
  const float gap = 18, w = 330;
  shop.health = serviceButton("Health_Button", p, {-32, 24}, "HEALTH  $" + std::to_string(prices.health), {w, 104});
  shop.ammo = serviceButton("Ammo_Refill_Button", p, {-32 - (w + gap), 24}, "AMMO  $" + std::to_string(prices.ammo),
                            {w, 104});
  shop.exchange = serviceButton("Exchange_Button", p, {-32 - 2 * (w + gap), 24},
                                "  1 SAMPLE = $" + std::to_string(prices.samplePays), {w + 40, 104});
  shop.exchange->virtualButton = "Sell";
  Image* ring = ui::makeImage("Exchange_Ring", shop.exchange->object(), Anchor::Left, {14, 0}, {72, 72},
                              "ui/loading_ring");
  // The ring starts empty. It is returned in the struct so that the shop behaviour can fill it
  // while the button is held.
  ring->fillMethod = eng::FillMethod::Radial360;
  ring->setFillAmount(0);
  ring->raycastTarget = false;
  shop.exchangeRing = ring;
  // The leading spaces keep the words clear of the ring, which covers 14 to 86 units from the
  // button's left edge.
  if (Text* t = shop.exchange->object()->getComponentInChildren<Text>()) t->text = "     HOLD: 1 S = $" + std::to_string(prices.samplePays);
  shop.sell = serviceButton("Sell_Button", p, {-32 - 3 * (w + gap) - 40, 24}, "SELL IN HAND", {w + 40, 104});
  // Rewrites the caption from its first update on, so "SELL IN HAND" is just the starting text.
  auto* quote = p->addComponent<SellQuote>();
  quote->label = shop.sell->object()->getComponentInChildren<Text>();
  return shop;
}

// Builds one prompt with its texts and an empty ring, hidden at the end. The extra 40 units of
// height make room for the bar: the hold line ends at 118 + 36 = 154, and the bar takes 170 to 196
// of 214.
ServicePrompt buildServicePrompt(const std::string& name, eng::Vec3 top, const std::string& title, const std::string& line, bool withBar) {
  ServicePrompt sp{};
  sp.canvas = ui::makeWorldCanvas(name, {620, withBar ? 214.0f : 174.0f}, nullptr, 100);
  sp.canvas->sortOrder = 6;
  Object* c = sp.canvas->object();
  c->transform().setPosition(top);
  ui::makePanel("Panel", c, Anchor::Stretch, {0, 0}, {0, 0})->raycastTarget = false;
  // The ring's track shows where it will fill.
  ui::makeImage("Radial_Track", c, Anchor::TopLeft, {18, -18}, {84, 84}, "ui/loading_ring", Color(1, 1, 1, 0.18f))
      ->raycastTarget = false;
  Image* ring = ui::makeImage("Radial_Indicator", c, Anchor::TopLeft, {18, -18}, {84, 84}, "ui/loading_ring");
  ring->fillMethod = eng::FillMethod::Radial360;
  ring->setFillAmount(0);
  ring->raycastTarget = false;
  sp.ring = ring;
  label("Title", c, Anchor::TopLeft, {118, -18}, {480, 42}, title, 34, TextAlign::Left, kScreenGold);
  label("Line", c, Anchor::TopLeft, {118, -64}, {480, 38}, line, ui::kTextSize - 2, TextAlign::Left);
  sp.hold = label("Hold", c, Anchor::TopLeft, {18, -118}, {580, 36}, kHoldLine, ui::kTextSize - 2, TextAlign::Left,
                  kScreenMuted);
  if (withBar) {
    Image* track = ui::makeImage("Sample_Bar_Track", c, Anchor::BottomLeft, {18, 18}, {584, 26}, "", Color(1, 1, 1, 0.15f));
    track->cornerRadius = 13;
    track->raycastTarget = false;
    // Stretched over its track, so a full bar covers it exactly and an empty one leaves the track
    // visible.
    Image* bar = ui::makeImage("Sample_Bar_Indicator", track->object(), Anchor::Stretch, {0, 0}, {0, 0},
                               "ui/progress_bar_fill");
    bar->fillMethod = eng::FillMethod::Horizontal;
    bar->setFillAmount(0);
    bar->raycastTarget = false;
    sp.bar = bar;
  }
  // Hidden until the counter's behaviour, which is given this canvas, shows it.
  sp.canvas->setEnabled(false);
  return sp;
}

// Puts the arsenal together on existing areas; the four areas and the camera are used without a
// null check, so all must exist. The returned struct lets the caller reach the widgets after the
// wiring is done.
Arsenal buildArsenal(Object* root, Object* cam, const ArsenalCounters& c) {
  registerArsenalTemplates();
  Arsenal out{};
  LockerScreen locker = buildLockerScreen(root);
  // The soldier is looked up inside the handler and not captured, so no pointer to him is kept
  // between taps. Without a soldier the tap does nothing.
  locker.deposit->onClick.set([] {
    if (auto* pm = soldierPart<game::PickupManager>()) pm->Deposit_Button();
  });
  // The locker's way out has two handlers, saving on the counter and the return to the main canvas
  // on the camera. The second is added, not set, to keep the first. The shop's back button has
  // just the canvas switch.
  locker.back->onClick.setMethod(c.locker, "Save");
  locker.back->onClick.addMethod(cam, "Activate_Canvas", M::MainMenu);
  auto* gl = c.locker->addComponent<game::GunLocker_Inventory>();
  gl->Button_UI_Prefab = kLockerCard;
  gl->Drop_Pos = dropPoint(c.locker);

  // All three fields are plain ints, so their order matters: what a sample pays, then ammunition,
  // then health.
  ShopScreen shop = buildShopScreen(root, {kShopSampleBonus, kAmmoRefillPrice, kHealthPrice});
  shop.sell->onClick.setMethod(c.shop, "DepositWeapon");
  // The exchange is a hold, so press and release are wired separately instead of a click. Both go
  // through the touch controls and are ignored when those are not found.
  shop.exchange->onPointerDown.set([] {
    if (auto* a = controls()) a->Sample_buttonDown();
  });
  shop.exchange->onPointerUp.set([] {
    if (auto* a = controls()) a->Sample_buttonUp();
  });
  shop.ammo->onClick.set([] {
    if (auto* inv = soldierPart<game::PlayerInventory>()) inv->AddAmmo(kAmmoRefillPrice);
  });
  shop.health->onClick.set([] {
    if (auto* inv = soldierPart<game::PlayerInventory>()) inv->AddHealth(kHealthPrice);
  });
  shop.back->onClick.setMethod(cam, "Activate_Canvas", M::MainMenu);
  auto* si = c.shop->addComponent<game::Shop_Inventory>();
  si->Button_UI_Prefab = kShopCard;
  si->Drop_Pos = dropPoint(c.shop);
  // The same ring that sits on the exchange button, so the hold progress shows where the finger
  // is.
  si->Samples_Radial_Indicator = shop.exchangeRing;
  si->bonus_dollas = kShopSampleBonus;
  si->suppressed_sound = eng::AudioClips::get(game::Shop_Inventory::kSuppressedClip);
  // The shop gets the locker's area because bought weapons are stored there and not handed over,
  // as the hint on its screen says.
  si->Gunlocker_C2D = c.locker;
  // The stock is created here, as inactive children of the shop area in level order.
  si->weapons = stock(c.shop, shopStock());

  // Both prompts float 2.9 above their area's position: an area at y = 1 has its prompt at y =
  // 3.9.
  const Vec3 over(0, 2.9f, 0);
  ServicePrompt cratePrompt = buildServicePrompt("Ammo_Crate_Prompt", c.crate->transform().position() + over,
                                                 "AMMO CRATE", "1+1 mags, 8 rounds: $10", false);
  auto* crate = c.crate->addComponent<game::Ammo_Supplies>();
  crate->canvas = cratePrompt.canvas;
  crate->Radial_Indicator = cratePrompt.ring;
  // Sits on the prompt's canvas and reads the crate behaviour, so the hold line can change while
  // the soldier's ammunition does.
  auto* hint = cratePrompt.canvas->object()->addComponent<CrateHint>();
  hint->crate = crate;
  hint->line = cratePrompt.hold;

  ServicePrompt dispenserPrompt =
      buildServicePrompt("Samples_Dispenser_Prompt", c.dispenser->transform().position() + over, "SAMPLES",
                         "1 Sample: $" + std::to_string(kDispenserSampleBonus) + ", full bar: a weapon", true);
  auto* dispenser = c.dispenser->addComponent<game::Samples_Dispenser>();
  dispenser->canvas = dispenserPrompt.canvas;
  dispenser->Radial_Indicator = dispenserPrompt.ring;
  // Present because this prompt was built with `withBar` true; the crate's prompt has a null bar.
  dispenser->Sample_Bar_Indicator = dispenserPrompt.bar;
  dispenser->bonus_dollas = kDispenserSampleBonus;
  dispenser->Drop_Point = dropPoint(c.dispenser);
  // The braces choose the vector's iterator-range constructor, since a pointer to `const char*`
  // does not convert to a string. The result is the five prize names, not a list of two.
  dispenser->weapons = stock(c.dispenser, {std::begin(kDispenserPrizes), std::end(kDispenserPrizes)});
  out.locker = locker;
  out.shop = shop;
  out.cratePrompt = cratePrompt;
  out.dispenserPrompt = dispenserPrompt;
  return out;
}


}  // namespace content::scenes
