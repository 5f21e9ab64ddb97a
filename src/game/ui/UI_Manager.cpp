/*
 * Runs the canvases, the scene changes and the workshop of one scene. onCreate finds the canvases
 * by tag and hands the menu images to the soldier's weapon slots; onStart then sets the first
 * view. A load asked for through Start_Load needs a confirmation when no weapon is carried, and
 * both ways in meet in beginLoad. In the workshop, closedIn_, closedOn_ and saved_ track the
 * camera's close-up, which closeIn begins and standBack ends, while t1 and t2 are the ends of the
 * line that update draws.
 */
#include "game/ui/UI_Manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/follow_camera.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/Roster.h"
#include "game/economy/Attachments.h"
#include "game/ui/Conditional_POP_UP.h"
#include "game/ui/Pop_UP.h"
#include "game/ui/UI_Transitions.h"

namespace game {

namespace {

eng::Image* taggedImage(const char* tag) { return FindWithTag<eng::Image>(tag); }

void message(const char* title, const char* text) { Pop_UP::Show(title, text); }

}  // namespace

UI_Manager::UI_Manager() {
  // Only an int argument is taken; a value of another type is ignored.
  exposeArg("Activate_Canvas", [this](const eng::MethodArg& a) {
    if (const int* i = std::get_if<int>(&a)) Activate_Canvas(*i);
  });
  expose("Activate_Settings_Canvas", [this] { Activate_Settings_Canvas(); });
  expose("Activate_UI", [this] { Activate_UI(); });
  expose("Deactivate_DuringUI", [this] { Deactivate_DuringUI(); });
  expose("Deactivate_UI", [this] { Deactivate_UI(); });
  exposeArg("Start_Load", [this](const eng::MethodArg& a) {
    if (const int* i = std::get_if<int>(&a)) Start_Load(*i);
  });
  exposeArg("Load", [this](const eng::MethodArg& a) {
    if (const int* i = std::get_if<int>(&a)) Load(*i);
  });
  expose("Activate_Workshop", [this] { Activate_Workshop(); });
  expose("Disable_Workshop", [this] { Disable_Workshop(); });
}

void UI_Manager::onCreate() {
  MainCamera = getComponent<eng::Camera>();
  Workshop_isActivated = false;
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) PM = p->getComponent<PickupManager>();
  // The slots may still hold the menu copies of an earlier scene: drop them before adding ours.
  if (PickupManager* pm = PM.get()) pm->PurgeMENU_UI();

  canvas.clear();
  // The position in this list is the id Activate_Canvas takes, so a tag without a canvas still
  // gets an entry, an empty one, to keep the later ids in place.
  for (const char* tag : Tags::SwitchableCanvases) canvas.emplace_back(FindWithTag<eng::Canvas>(tag));
  Canvas_AfterWave = FindWithTag<eng::Canvas>(Tags::Canvas_AfterWave);
  Canvas_DuringWave = FindWithTag<eng::Canvas>(Tags::Canvas_During);
  POP_UP = FindWithTag<eng::Canvas>(Tags::POP_UP);

  MENU_Weapon_Button = taggedImage(Tags::MENU_Weapon_button);
  MENU_Weapon2_Button = taggedImage(Tags::MENU_Weapon2_button);
  MENU_KeyCode1_Sprite = taggedImage(Tags::MENU_Weapon_UI_1);
  MENU_KeyCode2_Sprite = taggedImage(Tags::MENU_Weapon_UI_2);
  // Both lists are filled in the same order, first image then second, and an image that was not
  // found still takes its place as an empty entry.
  if (PickupManager* pm = PM.get()) {
    pm->MENU_Weapon_Buttons.emplace_back(MENU_Weapon_Button.get());
    pm->MENU_Weapon_Buttons.emplace_back(MENU_Weapon2_Button.get());
    pm->MENU_KeyCode_Sprites.emplace_back(MENU_KeyCode1_Sprite.get());
    pm->MENU_KeyCode_Sprites.emplace_back(MENU_KeyCode2_Sprite.get());
  }
  for (eng::Image* icon : {MENU_KeyCode1_Sprite.get(), MENU_KeyCode2_Sprite.get()})
    if (icon) icon->setEnabled(false);
}

void UI_Manager::onStart() {
  Activate_Canvas(MainMenu);
  Transition_Vignette = FindWithTag(Tags::Transition_Vignette);
  if (eng::Object* v = Transition_Vignette.get()) UI_transition = v->getComponent<UI_Transitions>();
  // Both wave canvases start off. Level_Entry may turn the during-wave one on for its scene, so
  // its start has to run after this one.
  Deactivate_DuringUI();
  Deactivate_UI();
}

void UI_Manager::update() {
  // A weapon switched in the workshop is the one worked on now.
  if (Workshop_isActivated && closedIn_) {
    PickupManager* pm = PM.get();
    eng::Object* w = pm ? pm->currentWeapon.get() : nullptr;
    // Only a weapon with a workshop canvas moves closedOn_ on. With another one in hand, or none,
    // the two stay different and this branch runs on each update, keeping the lists shut and t1
    // and t2 empty, until a fitting weapon or the former one is back in hand.
    if (w != closedOn_.get()) {
      Attachments* a = heldWorkshop();
      if (a && a->canvas) {
        a->Activate_Buttons();
        closeIn(w);
      }
      for (auto& list : Workshop_Buttons)
        if (eng::Object* o = list.get()) o->setActive(false);
      t1.reset();
      t2.reset();
    }
  }
  eng::LineRenderer* line = Workshop_Line.get();
  if (!line) return;
  // The line is switched off here rather than in Disable_Workshop, so it goes with the first
  // update after closing.
  if (!Workshop_isActivated) {
    line->setEnabled(false);
    return;
  }
  if (!t1 || !t2) return;
  line->setEnabled(true);
  line->setPositionCount(2);
  line->setPosition(0, t1->position());
  line->setPosition(1, t2->position());
}

// Shows one canvas of the list and switches the others off. An id outside the list matches none of
// them, so -1 hides them all.
void UI_Manager::Activate_Canvas(int Canvas_id) {
  for (size_t i = 0; i < canvas.size(); ++i)
    if (eng::Canvas* c = canvas[i].get()) c->setEnabled(static_cast<int>(i) == Canvas_id);
}

// Gives the lowest id among the enabled canvases, or -1 when none is enabled; empty entries are
// passed over.
int UI_Manager::shownCanvas() const {
  for (size_t i = 0; i < canvas.size(); ++i)
    if (eng::Canvas* c = canvas[i].get(); c && c->enabled()) return static_cast<int>(i);
  return -1;
}

void UI_Manager::Activate_Settings_Canvas() {
  // The scene with build index 0 goes back to its main menu, every other scene to the controls.
  Activate_Canvas(eng::activeScene().buildIndex() == 0 ? MainMenu : Controls);
}

void UI_Manager::Activate_UI() {
  if (eng::Canvas* c = Canvas_DuringWave.get()) c->setEnabled(true);
}

void UI_Manager::Deactivate_DuringUI() {
  if (eng::Canvas* c = Canvas_DuringWave.get()) c->setEnabled(false);
}

void UI_Manager::Deactivate_UI() {
  if (eng::Canvas* c = Canvas_AfterWave.get()) c->setEnabled(false);
}

// A slot in the list can be empty, so the list's size says nothing; one filled slot is enough.
bool UI_Manager::carriesWeapon() const {
  PickupManager* pm = PM.get();
  if (!pm) return false;
  for (auto& w : pm->weapons)
    if (w) return true;
  return false;
}

// Common to both ways of loading. The load runs in the background, so the canvases are set for the
// wait: level 1 turns the during-wave canvas on, level 0 or 2 turns it off, and Controls ends as
// the one shown from the switchable list.
void UI_Manager::beginLoad(int level) {
  if (UI_Transitions* fade = UI_transition.get()) fade->PlayFadeIN();
  Deactivate_UI();
  async = object()->engine().scenes().loadAsync(level);
  // The wave level is the one scene whose load turns the during-wave canvas on.
  if (level == 1) Activate_UI();
  else Deactivate_DuringUI();
  Activate_Canvas(Controls);
}

// A soldier with a weapon leaves at once; without one the load waits for the confirm button. When
// no question pop-up has started, an unarmed request does nothing.
void UI_Manager::Start_Load(int level) {
  if (carriesWeapon()) {
    beginLoad(level);
    return;
  }
  Conditional_POP_UP* q = Conditional_POP_UP::SharedInstance.get();
  if (!q) return;
  if (eng::Text* t = q->Title.get()) t->text = "No Weapons Equipped";
  if (eng::Text* m = q->Message.get()) m->text = "Are you Sure that you would like to Continue?";
  if (eng::Button* yes = q->btn_1.get()) {
    // One binding for this question however often it is asked: confirming loads once.
    yes->onClick.set([self = eng::Ref<UI_Manager>(this), level] {
      // The reference reads empty once this manager is destroyed, so a later press does nothing.
      // The level is held by value: asking for 1 and then for 2 leaves 2 bound.
      if (self) self->Load(level);
    });
  }
  q->enableCanvas();
}

void UI_Manager::Load(int What_Level_to_Load) {
  beginLoad(What_Level_to_Load);
  // Hides the question whichever way Load was reached, since it can also be called by name without
  // one.
  if (Conditional_POP_UP* q = Conditional_POP_UP::SharedInstance.get()) q->NO();
}

// The weapon's workshop component and its canvas, when the soldier holds a weapon.
Attachments* UI_Manager::heldWorkshop() const {
  PickupManager* pm = PM.get();
  eng::Object* w = pm ? pm->currentWeapon.get() : nullptr;
  return w ? w->getComponent<Attachments>() : nullptr;
}

// Opens the workshop for the weapon in hand. A weapon whose workshop has a canvas gets its buttons
// and the close-up; a weapon without one, or empty hands, gets only a message.
void UI_Manager::Activate_Workshop() {
  PickupManager* pm = PM.get();
  Attachments* a = heldWorkshop();
  if (a && a->canvas) {
    a->Activate_Buttons();
    closeIn(a->object());
  } else if (pm && pm->currentWeapon) {
    message("Workshop WIP",
            "Attachment and Tools are currently still Work in progress for this weapon apologies for the "
            "inconvenience, attachments might be available for this weapon in the near future!");
  } else {
    message("No Weapon Equipped", "Please Equip a Weapon first before accessing the Workshop");
  }
  // Set even when only a message was shown. The weapon check in update also asks for closedIn_, so
  // without a close-up a later switch of weapon does not start one.
  Workshop_isActivated = true;
}

void UI_Manager::Disable_Workshop() {
  PickupManager* pm = PM.get();
  // The component alone is enough here, with no check of its canvas: its buttons go off and its
  // preferences are saved, even where opening gave only a message.
  if (Attachments* a = heldWorkshop()) {
    a->Disable_Buttons();
    a->Save_prefs();
  } else if (pm && pm->currentWeapon) {
    message("Workshop Work in Progress",
            "Workshop is still working on expanding the Attachments and tools to be applied on various weapons "
            "apologies for the inconvenience, attachments might be available for this weapon in the near future!");
  } else {
    message("No Weapon Equipped", "Please Equip a Weapon first before accessing the Workshop");
  }
  for (auto& list : Workshop_Buttons)
    if (eng::Object* o = list.get()) o->setActive(false);
  t1.reset();
  t2.reset();
  // Also reached when no close-up was made; closedIn_ is false then, and the camera is left as it
  // is.
  standBack();
  Workshop_isActivated = false;
}

// A weapon is about 0.8 m long, some 80 pixels of a phone's screen: too small to touch its mounts.
// While the workshop is open the follow camera closes in on the weapon in hand (set a little to the
// left, clear of the lists) and stands back when it closes.
void UI_Manager::closeIn(eng::Object* weapon) {
  eng::FollowCamera* fc = FindWithTag<eng::FollowCamera>(Tags::Follow_Camera);
  if (!fc || !weapon) return;
  // The view is saved on the first close-in only. Saving again on a switch of weapon would store
  // the workshop's own view, and standBack would then return to that instead of the view from
  // before.
  if (!closedIn_) {
    saved_ = {fc->follow, fc->followOffset, fc->orthographicSize};
    closedIn_ = true;
  }
  // Kept so that standBack restores the same camera that was changed, without a second search by
  // tag.
  followCam_ = fc;
  fc->follow = &weapon->transform();
  fc->followOffset = eng::Vec2(kWorkshopViewShift, 0);
  fc->orthographicSize = kWorkshopView;
  // Marks which weapon the view is on; update compares it with the weapon in hand to notice a
  // switch.
  closedOn_ = weapon;
}

void UI_Manager::standBack() {
  eng::FollowCamera* fc = followCam_.get();
  if (fc && closedIn_) {
    fc->follow = saved_.follow;
    fc->followOffset = saved_.offset;
    fc->orthographicSize = saved_.size;
  }
  // Cleared even when the camera is gone, so that the next closeIn saves a fresh view instead of
  // relying on the old one.
  closedIn_ = false;
  closedOn_.reset();
}


}  // namespace game
