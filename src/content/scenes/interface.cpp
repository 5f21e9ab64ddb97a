/*
 * Builds the widget trees of the game's screens and hands back the parts a caller has to wire. A
 * typical builder makes a canvas at a fixed sort order under the given parent, hangs panels,
 * labels and buttons on it, and returns a struct of plain pointers that starts zeroed, so an
 * optional widget that was not built stays null. Widgets that game code looks up for itself carry
 * a tag instead. Offsets run from the anchored corner or edge with y upwards, so a distance down
 * from the top is negative.
 */
#include "content/scenes/interface.h"

#include "content/scenes/flow_clips.h"
#include "engine/animation/animator.h"
#include "engine/animation/simple_animation.h"
#include "engine/core/core.h"
#include "engine/ui/ui_build.h"
#include "game/core/Roster.h"
#include "game/ui/UI_Transitions.h"

namespace content::scenes {

namespace ui = eng::ui;
using eng::Anchor;
using eng::Button;
using eng::Canvas;
using eng::Color;
using eng::Image;
using eng::Object;
using eng::Text;
using eng::TextAlign;
using eng::Vec2;

namespace {

const Color kWarm = Color::hex(0xfff3b0);

Text* label(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size, const std::string& text,
            float fontSize = ui::kTextSize, TextAlign align = TextAlign::Center, Color colour = {1, 1, 1, 1}) {
  Text* t = ui::makeText(name, parent, anchor, position, size, text, fontSize, align);
  t->color = colour;
  return t;
}

// A counter read-out: digits of one width so the numbers do not jitter.
Text* counter(const std::string& name, Object* parent, Anchor anchor, Vec2 position, Vec2 size, const std::string& text,
              float fontSize) {
  Text* t = label(name, parent, anchor, position, size, text, fontSize, TextAlign::Left);
  t->font = Text::kMono;
  t->wrap = false;
  t->shadow = true;
  return t;
}

// Hands the same object back, so a widget can be made and tagged in one expression.
Object* tagged(Object* o, const char* tag) {
  o->setTag(tag);
  return o;
}

}  // namespace

// Starts from the toolkit's standard button and then replaces its look with the art, so the
// sprite, tint and outline must be set after makeButton.
Button* menuButton(const std::string& name, Object* parent, Anchor anchor, Vec2 position, const std::string& text,
                   bool accent, Vec2 size) {
  Button* b = ui::makeButton(name, parent, anchor, position, size, text, 36);
  auto* img = b->getComponent<Image>();
  img->sprite = accent ? "ui/button_wide_accent" : "ui/button_wide";
  // White leaves the art in its own colours, and the outline goes because the art draws its own
  // edge.
  img->color = {1, 1, 1, 1};
  img->outlineWidth = 0;
  // The gold accent art takes dark text without a shadow; the plain art takes white text with one,
  // to stay legible.
  if (Text* t = b->object()->getComponentInChildren<Text>()) {
    t->color = accent ? Color::hex(0x1b1d24) : Color{1, 1, 1, 1};
    t->shadow = !accent;
  }
  return b;
}

// The button is a square image with a corner radius of half its side, so a diameter of 100 gets a
// radius of 50 and becomes a circle. The Button goes on the image's own object and there is no
// label child.
Button* iconButton(const std::string& name, Object* parent, Anchor anchor, Vec2 position, const std::string& sprite,
                   float diameter) {
  Image* img = ui::makeImage(name, parent, anchor, position, {diameter, diameter}, sprite);
  img->cornerRadius = diameter / 2;
  img->preserveAspect = true;
  return img->object()->addComponent<Button>();
}

Canvas* taggedCanvas(const std::string& name, const std::string& tag, int sortOrder, Object* parent) {
  Canvas* c = ui::makeCanvas(name, sortOrder, parent);
  if (!tag.empty()) c->object()->setTag(tag);
  return c;
}

Image* dimmer(Object* parent, float alpha) { return ui::makeDimmer(parent, alpha); }

// A negative size on a stretched axis is taken off the parent's size: the title is 64 narrower
// than the panel, so a panel 980 wide gives it 916, and it stays 70 high.
Image* titledPanel(const std::string& name, Object* parent, Vec2 size, const std::string& title, Vec2 position) {
  Image* p = ui::makeSheet(name, parent, Anchor::Center, position, size);
  Text* t = label("Title", p->object(), Anchor::StretchTop, {0, -28}, {-64, 70}, title, ui::kTitleSize + 8);
  t->color = kScreenGold;
  t->wrap = false;
  return p;
}

// The base scene finds the menu button by the path "Status_Bar/Menu_Button" under the interface
// root. Both names, and the button sitting directly on the canvas, must therefore stay as they
// are: when the lookup finds nothing, the scene skips the click that closes the rewards panel
// without any message.
StatusBar buildStatusBar(Object* parent, bool withMenu) {
  StatusBar s{};
  s.canvas = ui::makeCanvas("Status_Bar", Sort::Readouts, parent);
  Object* root = s.canvas->object();
  // Top centre, between the weapon slots and the magazine read-out: Dollars, Samples, and the
  // operator's level with its experience bar.
  Image* bar = ui::makePanel("Balances", root, Anchor::Top, {0, -30}, {760, 100});
  // The bar is drawn above the menus, so it must let touches through or it would block whatever
  // lies under it.
  bar->raycastTarget = false;
  Object* b = bar->object();
  // The row is laid out by hand within the 760 of the panel: dollars take 28 to 258, the icon 262
  // to 310, samples 314 to 454, and the level column 470 to 740. Widening one part means moving
  // those to its right.
  tagged(counter("Dollars_Text", b, Anchor::Left, {28, 0}, {230, 60}, "", 40)->object(), game::Tags::Dollars_Text_UI);
  ui::makeImage("Sample_Icon", b, Anchor::Left, {262, 0}, {48, 48}, "ui/icon_sample")->raycastTarget = false;
  tagged(counter("Samples_Text", b, Anchor::Left, {314, 0}, {140, 60}, "", 40)->object(), game::Tags::Samples_Text_UI);
  // The operator's level writes these once it has a level to show; a fresh game shows level 0.
  // The level over its bar and the experience under it: side by side they would not fit at the
  // text floor of a small phone.
  Text* level = label("Level_Text", b, Anchor::Left, {470, 28}, {270, 36}, "Level 0", 24, TextAlign::Left, kScreenGold);
  level->wrap = false;
  tagged(level->object(), game::Tags::player_level_text);
  Text* exp =
      label("Level_Exp_Text", b, Anchor::Left, {470, -28}, {270, 34}, "EXP 0/1000", 18, TextAlign::Right, kScreenMuted);
  exp->wrap = false;
  exp->font = Text::kMono;
  tagged(exp->object(), game::Tags::player_level_exp_text);
  // A radius of 7 on a height of 14 rounds the ends of the track fully.
  Image* track = ui::makeImage("Level_Track", b, Anchor::Left, {470, 2}, {270, 14}, "", Color(1, 1, 1, 0.12f));
  track->cornerRadius = 7;
  track->raycastTarget = false;
  // Stretched with no size of its own, the fill covers the whole 270 by 14 track, and the fill
  // amount decides how much of it shows: 0 leaves it empty, 0.5 would show 135.
  Image* fill = ui::makeImage("Level_Bar", track->object(), Anchor::Stretch, {0, 0}, {0, 0}, "ui/xp_bar_fill");
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->setFillAmount(0);
  fill->raycastTarget = false;
  tagged(fill->object(), game::Tags::Player_Level_Bar);

  // The shared notice, under the wave read-out: "Insufficient Funds!" and the other short messages.
  Image* notice = ui::makeImage("InsufficientFunds", root, Anchor::Top, {-250, -226}, {52, 52}, "ui/icon_dollar",
                                Color(1, 0.35f, 0.35f, 1));
  notice->raycastTarget = false;
  tagged(notice->object(), game::Tags::InsufficientFunds);
  // The text starts at -220 from the centre, 4 to the right of the icon's edge at -224. Both parts
  // carry their own tag, so code that shows or hides the notice has to deal with both.
  Text* line = label("InsufficientFunds_Text", root, Anchor::Top, {40, -222}, {520, 60}, "", 32, TextAlign::Left);
  line->shadow = true;
  line->wrap = false;
  tagged(line->object(), game::Tags::InsufficientFunds_Text);

  // Under the weapon slots, clear of the thumbs.
  if (withMenu) s.menu = menuButton("Menu_Button", root, Anchor::TopLeft, {40, -170}, "BASE MENU", false, {300, 88});
  return s;
}

BaseMenu buildBaseMenu(Object* parent) {
  BaseMenu m{};
  m.canvas = taggedCanvas("Canvas_MainMenu", game::Tags::Canvas_MainMenu, Sort::Menu, parent);
  Object* root = m.canvas->object();
  // The dimmer is made before the other widgets so that they lie over it and get their touches
  // first.
  dimmer(root, 0.62f);

  Text* title = label("Title", root, Anchor::TopLeft, {96, -278}, {900, 104}, "BASE", 84, TextAlign::Left, kScreenGold);
  title->shadow = true;
  label("Subtitle", root, Anchor::TopLeft, {100, -388}, {860, 60}, "Gear up, then head out through the gate.", 34,
        TextAlign::Left, kScreenMuted)
      ->shadow = true;

  // The loadout, top right: the menu copies of the two slot buttons, coloured by rarity once
  // filled. The middle of the screen stays open: the soldier stands there.
  Image* loadout = ui::makePanel("Loadout", root, Anchor::TopRight, {-96, -170}, {720, 330});
  label("Loadout_Title", loadout->object(), Anchor::StretchTop, {0, -18}, {-48, 50}, "LOADOUT", 36, TextAlign::Left,
        kScreenMuted);
  // The three arrays run in step: index 0 is the primary slot and index 1 the secondary, for the
  // frame's tag, the icon's tag and the caption alike.
  const char* buttons[2] = {game::Tags::MENU_Weapon_button, game::Tags::MENU_Weapon2_button};
  const char* icons[2] = {game::Tags::MENU_Weapon_UI_1, game::Tags::MENU_Weapon_UI_2};
  const char* names[2] = {"Primary", "Secondary"};
  // A slot is 316 wide and the step is 340, so the two cover 32 to 348 and 372 to 688, leaving 32
  // free on both sides of the 720 panel.
  for (int i = 0; i < 2; ++i) {
    Image* slot = ui::makeImage(std::string("MENU_Slot_") + std::to_string(i + 1), loadout->object(), Anchor::BottomLeft,
                                {32.0f + i * 340.0f, 36}, {316, 196}, "ui/slot_frame");
    tagged(slot->object(), buttons[i]);
    Image* icon = ui::makeImage(std::string("MENU_Icon_") + std::to_string(i + 1), slot->object(), Anchor::Center,
                                {0, 14}, {250, 120}, "");
    icon->preserveAspect = true;
    // A touch on the weapon's picture has to reach the slot frame behind it, which is the object
    // that carries the button's tag.
    icon->raycastTarget = false;
    tagged(icon->object(), icons[i]);
    label("Slot_Name", slot->object(), Anchor::StretchBottom, {0, 12}, {-24, 40}, names[i], 28, TextAlign::Center,
          kScreenMuted);
  }

  // The ways out: the two that matter most at the bottom right, under the thumb; the counters
  // along the bottom.
  m.deploy = menuButton("Deploy_Button", root, Anchor::BottomRight, {-96, 64}, "HEAD OUT", true, {440, 128});
  m.explore = menuButton("Explore_Button", root, Anchor::BottomRight, {-96, 212}, "WALK THE BASE", false, {440, 104});
  // The base scene places its rewards button beside this one at -554, which is this button's
  // margin of 96 plus its width of 440 plus a gap of 18. Change the place or width here and that
  // offset must follow.
  m.settings = menuButton("Settings_Button", root, Anchor::BottomRight, {-96, 336}, "SETTINGS", false, {440, 104});
  // The four buttons start at 96, 404, 712 and 1020, and the last ends at 1310. At the 1920
  // reference width the column on the right begins at 1384, so 74 stays free between them.
  const float w = 290, gap = 18;
  m.shop = menuButton("Shop_Button", root, Anchor::BottomLeft, {96, 64}, "SHOP", false, {w, 104});
  m.locker = menuButton("Locker_Button", root, Anchor::BottomLeft, {96 + (w + gap), 64}, "GUN LOCKER", false, {w, 104});
  m.workshop = menuButton("Workshop_Button", root, Anchor::BottomLeft, {96 + 2 * (w + gap), 64}, "WORKSHOP", false,
                          {w, 104});
  m.outfit = menuButton("Outfit_Button", root, Anchor::BottomLeft, {96 + 3 * (w + gap), 64}, "OUTFIT", false, {w, 104});
  return m;
}

ClosedCounter buildClosedCounter(const std::string& name, const std::string& tag, const std::string& title,
                                 const std::string& line, Object* parent) {
  ClosedCounter c{};
  c.canvas = taggedCanvas(name, tag, Sort::Menu, parent);
  Object* root = c.canvas->object();
  dimmer(root, 0.62f);
  Image* panel = titledPanel("Panel", root, {980, 440}, title);
  // On the 980 by 440 panel this leaves the line a box of 860 by 220, raised by 10 to make room
  // for the button below.
  label("Line", panel->object(), Anchor::Stretch, {0, 10}, {-120, -220}, line, 34, TextAlign::Center, kScreenMuted);
  c.back = menuButton("Back_Button", panel->object(), Anchor::Bottom, {0, 40}, "BACK");
  return c;
}

SettingsScreen buildSettingsScreen(Object* parent, bool withEnemies) {
  SettingsScreen s{};
  s.canvas = taggedCanvas("Canvas_Settings", game::Tags::Canvas_Settings, Sort::Settings, parent);
  s.canvas->modal = true;
  Object* root = s.canvas->object();
  dimmer(root);
  // The extra 140 of height holds the enemies row. Without it the schemes area ends 560 from the
  // top and the back button begins at 616; with it the slider ends at 722 and the button begins at
  // 756.
  Image* panel = titledPanel("Panel", root, {1320, withEnemies ? 900.0f : 760.0f}, "SETTINGS");
  label("Controls_Title", panel->object(), Anchor::StretchTop, {0, -120}, {-96, 50}, "CONTROLS", 34, TextAlign::Left,
        kScreenMuted);
  // Left empty on purpose: the caller fills it. The base, for one, puts a single button here that
  // opens the control chooser.
  s.schemes = ui::makeRect("Schemes", panel->object(), Anchor::StretchTop, {0, -180}, {-96, 380})->object();
  if (withEnemies) {
    label("Enemies_Title", panel->object(), Anchor::StretchTop, {0, -580}, {-96, 50}, "ZOMBIES AT ONCE", 34,
          TextAlign::Left, kScreenMuted);
    // Built only when asked for, so code that uses the slider or its value label must allow for
    // null. The slider ends 168 from the panel's right edge and the value begins 158 from it.
    s.enemies = ui::makeSlider("NumberOfEnemies_Slidebar", panel->object(), Anchor::StretchTop, {-60, -650},
                               {-216, 72}, 1, 30, true);
    // The "10" is only the starting text. Nothing in this builder ties the label to the slider, so
    // whoever wires the screen has to keep the two in step.
    s.enemiesValue = label("NumberOfEnemies_Text", panel->object(), Anchor::TopRight, {-48, -650}, {110, 72}, "10", 44,
                           TextAlign::Right, kScreenGold);
    s.enemiesValue->font = Text::kMono;
  }
  s.back = menuButton("Back_Button", panel->object(), Anchor::Bottom, {0, 40}, "BACK");
  return s;
}

WaveReadouts buildWaveReadouts(Object* parent) {
  WaveReadouts w{};
  // During the wave: one row under the balances.
  w.during = taggedCanvas("Canvas_During", game::Tags::Canvas_During, Sort::During, parent);
  Object* during = w.during->object();
  // The balances end 130 below the top edge, so this row begins 12 under them; it ends at 212,
  // just above the notice line at 222.
  Image* box = ui::makePanel("Wave_Panel", during, Anchor::Top, {0, -142}, {580, 70});
  box->raycastTarget = false;
  ui::makeImage("Wave_Icon", box->object(), Anchor::Left, {16, 0}, {48, 48}, "ui/icon_wave")->raycastTarget = false;
  tagged(counter("Wave_Text", box->object(), Anchor::Left, {70, 0}, {190, 56}, "", 34)->object(), game::Tags::Wave_Text);
  ui::makeImage("Zombie_Icon", box->object(), Anchor::Left, {270, 0}, {48, 48}, "ui/icon_zombie")->raycastTarget =
      false;
  tagged(counter("Zombie_Count_Text", box->object(), Anchor::Left, {324, 0}, {246, 56}, "", 34)->object(),
         game::Tags::Zombie_Count_Text_UI);
  // Found by the wave manager but never written: an empty label by the panel.
  tagged(counter("Wave_Timer_Text", during, Anchor::Top, {0, -214}, {330, 44}, "", 28)->object(),
         game::Tags::Wave_Timer_Text);

  // Between waves: a panel over the street, under the read-outs, the notice line and the magazine
  // row, clear of the sticks; a little right of centre, where the view leads, so the soldier
  // stays in sight. No zombie is left by then. The next wave first, then the refills: two by an
  // advert, one by a request.
  w.afterWave = taggedCanvas("Canvas_AfterWave", game::Tags::Canvas_AfterWave, Sort::AfterWave, parent);
  // The rows fill the 382 of height from the top down: title 12 to 72, totals 76 to 120, next wave
  // 126 to 222, refills 234 to 318, hint 328 to 368. A taller row pushes into the one below it.
  Image* done = ui::makeSheet("AfterWave_Panel", w.afterWave->object(), Anchor::Center, {60, 23}, {860, 382});
  Text* title = label("Title", done->object(), Anchor::StretchTop, {0, -12}, {-64, 60}, "WAVE CLEARED", 52,
                      TextAlign::Center, kScreenGold);
  title->wrap = false;
  Text* survived =
      label("Waves_Survived", done->object(), Anchor::Top, {-210, -76}, {400, 44}, "Waves Survived: 0", 34);
  survived->wrap = false;
  tagged(survived->object(), game::Tags::Waves_Survived);
  Text* kills = label("Total_Kills", done->object(), Anchor::Top, {210, -76}, {400, 44}, "Total Kills: 0", 34);
  kills->wrap = false;
  tagged(kills->object(), game::Tags::Total_Kills);
  Button* next = menuButton("Next_Wave_Button", done->object(), Anchor::Top, {0, -126}, "NEXT WAVE", true, {420, 96});
  // This button is not in the returned struct, so the tag is the way for other code to reach it.
  tagged(next->object(), game::Tags::SKIP_BUTTON);
  // The play mark says an advert plays first.
  const Vec2 refill{260, 84};
  // Three buttons of 260 at steps of 276 take 812 of the panel's 860, with 16 between them and 24
  // at both ends.
  w.ammo = menuButton("Reward_Ammo_Button", done->object(), Anchor::Top, {-276, -234}, "\u25B6 AMMO", false, refill);
  w.health =
      menuButton("Reward_Health_Button", done->object(), Anchor::Top, {0, -234}, "\u25B6 HEALTH", false, refill);
  w.resupply =
      menuButton("Resupply_Request_Button", done->object(), Anchor::Top, {276, -234}, "RESUPPLY", false, refill);
  Text* hint = label("Hint", done->object(), Anchor::StretchBottom, {0, 14}, {-60, 40},
                     "\u25B6 plays a short ad. The base lies left.", 34, TextAlign::Center, kScreenMuted);
  hint->wrap = false;

  // The wave-start banner on a plate in the sky: under the read-outs and the magazine row, above
  // the street and the 2 m over it where the zombies walk in.
  w.interactive = taggedCanvas("Canvas_Interactive", game::Tags::Canvas_Interactive, Sort::Interactive, parent);
  // It goes with the soldier's controls: the death screen that hides them hides it too.
  w.interactive->object()->addComponent<eng::ShownWithTag>()->tag = game::Tags::Android_Controls;
  Image* plate = ui::makePanel("Banner_Plate", w.interactive->object(), Anchor::Center, {0, 128}, {1000, 176});
  // Takes the shared panel colour but lowers its alpha to 0.6, so the view still shows through the
  // plate.
  plate->color = Color(ui::kPanel.r, ui::kPanel.g, ui::kPanel.b, 0.6f);
  plate->outlineWidth = 0;
  plate->raycastTarget = false;
  Text* banner = label("Banner", plate->object(), Anchor::Top, {0, -8}, {960, 110}, "HERE THEY COME", 84,
                       TextAlign::Center, kWarm);
  banner->shadow = true;
  banner->wrap = false;
  Text* sub = label("Banner_Sub", plate->object(), Anchor::Bottom, {0, 10}, {960, 50}, "Hold the line.", 36,
                    TextAlign::Center, kScreenMuted);
  sub->shadow = true;
  sub->wrap = false;
  return w;
}

MessagePopUp buildMessagePopUp(Object* parent) {
  MessagePopUp p{};
  p.canvas = taggedCanvas("POP_UP", game::Tags::POP_UP, Sort::PopUp, parent);
  p.canvas->modal = true;
  dimmer(p.canvas->object());
  Image* panel = ui::makeSheet("Panel", p.canvas->object(), Anchor::Center, {0, 0}, {1100, 560});
  // Title and message start empty; the caller writes them through the returned pointers.
  p.title = label("Title", panel->object(), Anchor::StretchTop, {0, -30}, {-80, 70}, "", ui::kTitleSize + 4,
                  TextAlign::Center, kScreenGold);
  // On the 1100 by 560 sheet the message gets 980 by 300, which ends 20 below the title's box.
  p.message = label("Message", panel->object(), Anchor::Stretch, {0, 10}, {-120, -260}, "", 32);
  p.ok = menuButton("OK_Button", panel->object(), Anchor::Bottom, {0, 40}, "OK", true);
  return p;
}

QuestionPopUp buildQuestionPopUp(Object* parent) {
  QuestionPopUp q{};
  q.canvas = taggedCanvas("Question_POP_UP", "", Sort::Question, parent);
  q.canvas->modal = true;
  dimmer(q.canvas->object());
  Image* panel = ui::makeSheet("Panel", q.canvas->object(), Anchor::Center, {0, 0}, {1100, 560});
  q.title = label("Title", panel->object(), Anchor::StretchTop, {0, -30}, {-80, 70}, "", ui::kTitleSize + 4,
                  TextAlign::Center, kScreenGold);
  q.message = label("Message", panel->object(), Anchor::Stretch, {0, 10}, {-120, -260}, "", 34);
  // The buttons are 380 wide and centred 210 to either side, which leaves a gap of 40 between
  // them.
  q.yes = menuButton("Confirm_Button", panel->object(), Anchor::Bottom, {210, 40}, "CONTINUE", true);
  q.no = menuButton("Cancel_Button", panel->object(), Anchor::Bottom, {-210, 40}, "CANCEL");
  return q;
}

// The image starts fully transparent and its colour is then driven by the animator on the same
// object, so a flash shows only after a trigger. It covers the whole screen and must not take
// touches.
Object* buildStatusVignette(Object* parent) {
  Canvas* c = ui::makeCanvas("Status_Canvas", Sort::Status, parent);
  Image* v = ui::makeImage("Status_Vignette", c->object(), Anchor::Stretch, {0, 0}, {0, 0}, "ui/vignette_red",
                           Color(1, 1, 1, 0));
  v->raycastTarget = false;
  Object* o = tagged(v->object(), game::Tags::Status_Vignette);
  o->addComponent<eng::Animator>()->setController(statusVignetteController());
  return o;
}

// The clips address "Fade" and "Fade/Loading" from this object, so the ring has to stay a child of
// the cover and both names must match those in addFadeClips.
Object* buildFadeOverlay(Object* parent) {
  Canvas* c = ui::makeCanvas("Transition_Canvas", Sort::Fade, parent);
  Object* o = c->object();
  o->setTag(game::Tags::Transition_Vignette);
  // The cover starts opaque, so a new scene stays hidden until the uncovering clip runs.
  Image* fade = ui::makeImage("Fade", o, Anchor::Stretch, {0, 0}, {0, 0}, "", Color(0.02f, 0.025f, 0.04f, 1));
  // On the topmost canvas a full-screen image that took touches would block every screen below it
  // while it fades.
  fade->raycastTarget = false;
  Image* ring = ui::makeImage("Loading", fade->object(), Anchor::BottomRight, {-96, 96}, {104, 104}, "ui/loading_ring");
  ring->fillMethod = eng::FillMethod::Radial360;
  ring->raycastTarget = false;
  auto* clips = o->addComponent<eng::SimpleAnimation>();
  // The cover lifts on the frame clock: a scene that opens on a chooser holds its game time.
  clips->unscaledTime = true;
  // The clips go on the player before the component that names them is added, so they are there
  // when it asks for one.
  addFadeClips(*clips);
  o->addComponent<game::UI_Transitions>();
  return o;
}

}  // namespace content::scenes
