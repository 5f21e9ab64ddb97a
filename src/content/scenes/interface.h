#pragma once
// The game's canvases, laid out against the 1920x1080 reference and anchored to corners and edges
// so every phone fits them: the status bar, the base menu, the settings, the closed counters, the
// wave read-outs, the after-wave and wave-start screens, the two pop-ups, the hurt flash and the
// fade overlay. They sit clear of the soldier's own controls (slots top left, magazines and the
// settings gear top right, sticks and actions along the bottom). Builders only place widgets and set what a scene editor would set;
// the rig and the scenes wire them to their behaviours.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
class Button;
class Canvas;
class Image;
class LineRenderer;
class Object;
class Slider;
class Text;
}  // namespace eng

namespace content::scenes {

// Canvas sort orders, back to front.
namespace Sort {
inline constexpr int Status = 2;
inline constexpr int Hud = 10;
inline constexpr int During = 12;
inline constexpr int AfterWave = 20;
inline constexpr int Interactive = 22;
inline constexpr int Menu = 30;
inline constexpr int Readouts = 35;  // the balances stay readable over the menus
inline constexpr int Settings = 40;
inline constexpr int PopUp = 500;
inline constexpr int Question = 510;
inline constexpr int Fade = 1000;
}  // namespace Sort

// A wide menu button: the art's wide button (gold when accent) with a label child named "Label".
eng::Button* menuButton(const std::string& name, eng::Object* parent, eng::Anchor anchor, eng::Vec2 position,
                        const std::string& label, bool accent = false, eng::Vec2 size = {380, 104});
// A round icon button (ui/button_*.svg) of the given diameter.
eng::Button* iconButton(const std::string& name, eng::Object* parent, eng::Anchor anchor, eng::Vec2 position,
                        const std::string& sprite, float diameter);

// A screen canvas whose object carries `tag` (empty: none).
eng::Canvas* taggedCanvas(const std::string& name, const std::string& tag, int sortOrder, eng::Object* parent);
// A dimmed backdrop over the whole screen that also takes the touches meant for what is below.
eng::Image* dimmer(eng::Object* parent, float alpha = 0.7f);
// A titled panel in the middle of the screen; returns the panel.
eng::Image* titledPanel(const std::string& name, eng::Object* parent, eng::Vec2 size, const std::string& title,
                        eng::Vec2 position = {0, 0});

struct StatusBar {
  eng::Canvas* canvas;
  eng::Button* menu;  // null without one
};
// Dollars and Samples with their icons (tags "Dollars_Text_UI", "Samples_Text_UI"), the
// insufficient-funds notice ("InsufficientFunds", "InsufficientFunds_Text") and, in the base, the
// button that opens the base menu.
StatusBar buildStatusBar(eng::Object* parent, bool withMenu);

struct BaseMenu {
  eng::Canvas* canvas;
  eng::Button* explore;
  eng::Button* deploy;
  eng::Button* shop;
  eng::Button* locker;
  eng::Button* workshop;
  eng::Button* outfit;
  eng::Button* settings;
};
// Canvas 0 of the soldier's interface: the loadout (the menu copies of the slot buttons and icons,
// tags "MENU_Weapon_button", "MENU_Weapon2_button", "MENU_Weapon_UI_1", "MENU_Weapon_UI_2") and
// the ways out of the menu.
BaseMenu buildBaseMenu(eng::Object* parent);

struct ClosedCounter {
  eng::Canvas* canvas;
  eng::Button* back;
};
// A counter whose service has not opened: its title, a plain line saying so, and a way back.
ClosedCounter buildClosedCounter(const std::string& name, const std::string& tag, const std::string& title,
                                 const std::string& line, eng::Object* parent);

struct SettingsScreen {
  eng::Canvas* canvas;
  eng::Object* schemes;      // where the control-scheme chooser goes
  eng::Slider* enemies;      // the allowed-enemies slider (menu only; null elsewhere)
  eng::Text* enemiesValue;
  eng::Button* back;
};
SettingsScreen buildSettingsScreen(eng::Object* parent, bool withEnemies);

struct WaveReadouts {
  eng::Canvas* during;       // "Canvas_During": wave, zombies left, timer
  eng::Canvas* afterWave;    // "Canvas_AfterWave": survived, kills, next wave ("SKIP_BUTTON")
  eng::Button* ammo;         // "Reward_Ammo_Button": an advert for a magazine and ammunition refill
  eng::Button* health;       // "Reward_Health_Button": an advert for a health refill
  eng::Button* resupply;     // "Resupply_Request_Button": unbound here; the connectivity check binds it
  eng::Canvas* interactive;  // "Canvas_Interactive": the wave-start banner
};
WaveReadouts buildWaveReadouts(eng::Object* parent);

struct MessagePopUp {
  eng::Canvas* canvas;
  eng::Text* title;
  eng::Text* message;
  eng::Button* ok;
};
MessagePopUp buildMessagePopUp(eng::Object* parent);

struct QuestionPopUp {
  eng::Canvas* canvas;
  eng::Text* title;
  eng::Text* message;
  eng::Button* yes;
  eng::Button* no;
};
QuestionPopUp buildQuestionPopUp(eng::Object* parent);

// A single-line label in a colour, for the workshop and outfit screens.
eng::Text* screenLabel(const std::string& name, eng::Object* parent, eng::Anchor anchor, eng::Vec2 at, eng::Vec2 size,
                       const std::string& text, float fontSize, eng::TextAlign align, eng::Color colour);
inline const eng::Color kScreenGold{1.0f, 0xd6 / 255.0f, 0x8a / 255.0f, 1};
inline const eng::Color kScreenMuted{0.78f, 0.82f, 0.9f, 1};

struct WorkshopScreen {
  eng::Canvas* canvas;            // "Canvas_Workshop"
  std::vector<eng::Object*> lists;  // the five lists, in slot-button order (the workshop objects)
  eng::LineRenderer* line;        // from the chosen slot button to its mount
  eng::Button* back;              // "Workshop_Back_Button"
};
// The weapon's read-outs (tags "name_text", "level_text", "Exp_text", "Exp_bar"), the five lists of
// attachments, the fitting message ("Workshop_Popup", "Workshop_Popup_Text") and the way back.
WorkshopScreen buildWorkshopScreen(eng::Object* parent);

struct OutfitScreen {
  eng::Canvas* canvas;  // "Canvas_Customization"
  eng::Button* back;    // "Outfit_Back_Button"
};
// The outfit pieces ("Head_n", "Torso_n", "Vest_n", "Trousers_n"), the armour trades and the way back.
OutfitScreen buildOutfitScreen(eng::Object* parent);

// The full-screen hurt and heal flash (tag "Status_Vignette"), with its animator.
eng::Object* buildStatusVignette(eng::Object* parent);

// The fade overlay (tag "Transition_Vignette") with its clips; returns the overlay object.
eng::Object* buildFadeOverlay(eng::Object* parent);

}  // namespace content::scenes
