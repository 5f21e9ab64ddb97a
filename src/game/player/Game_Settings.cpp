#include "game/player/Game_Settings.h"

#include <algorithm>
#include <limits>

#include "engine/core/core.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {

// An element of one scheme is shown or hidden with everything drawn with it (a stick's knob and
// marker, a button's caption), and a hidden one takes no touches and answers no key.
void setShown(eng::Image* img, bool on) {
  eng::Object* o = img->object();
  for (auto* i : o->getComponentsInChildren<eng::Image>(true)) i->setEnabled(on);
  for (auto* t : o->getComponentsInChildren<eng::Text>(true)) t->setEnabled(on);
  for (auto* b : o->getComponentsInChildren<eng::Button>(true)) b->setEnabled(on);
  for (auto* s : o->getComponentsInChildren<eng::OnScreenStick>(true)) s->setEnabled(on);
}

bool listed(const std::vector<eng::Ref<eng::Image>>& list, const eng::Image* img) {
  return std::any_of(list.begin(), list.end(), [img](const eng::Ref<eng::Image>& r) { return r.get() == img; });
}

void setInteractable(const eng::Ref<eng::Button>& b, bool on) {
  if (eng::Button* button = b.get()) button->setInteractable(on);
}

// Interface elements take the home's anchors, so the stick stays on its home on every screen
// (and before the first layout has placed anything); other objects just move there.
void moveTo(const eng::Ref<eng::Transform>& what, const eng::Ref<eng::Transform>& where) {
  if (!what || !where) return;
  auto* rt = what->object()->getComponent<eng::RectTransform>();
  const auto* home = where->object()->getComponent<eng::RectTransform>();
  if (rt && home) {
    rt->anchorMin = home->anchorMin;
    rt->anchorMax = home->anchorMax;
    rt->pivot = home->pivot;
    rt->anchoredPosition = home->anchoredPosition;
    return;
  }
  what->setPosition(where->position());
}

}  // namespace

Game_Settings::Game_Settings() {
  expose("enableCanvas", [this] { enableCanvas(); });
  expose("disableCanvas", [this] { disableCanvas(); });
  exposeArg("Set_Control_Scheme", [this](const eng::MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) Set_Control_Scheme(*i);
    else if (auto* f = std::get_if<float>(&a)) Set_Control_Scheme(static_cast<int>(*f));
  });
}

void Game_Settings::onStart() {
  SharedInstance = this;
  canvas = FindWithTag<eng::Canvas>(Tags::Settings);
  // A row that holds no number (the store logs it and keeps it aside) is as good as no choice.
  constexpr int kUnreadable = std::numeric_limits<int>::min();
  const int stored = eng::Prefs::GetInt(PrefKeys::Control_Scheme, kUnreadable);
  if (!eng::Prefs::HasKey(PrefKeys::Control_Scheme) || stored == kUnreadable) {
    // The player picks a scheme first; scheme 0 holds meanwhile.
    enableCanvas();
    return;
  }
  ApplyInterface(stored);
  // A stored value that is no scheme would leave the soldier unable to aim or fire: the stick
  // scheme, whose HUD ApplyInterface has just shown, is the one in force.
  control_scheme = stored >= 0 && stored <= 2 ? stored : 0;
}

void Game_Settings::onDestroy() {
  if (SharedInstance.get() == this) SharedInstance.reset();
}

int Game_Settings::Scheme() {
  Game_Settings* s = SharedInstance.get();
  return s ? s->control_scheme : 0;
}

void Game_Settings::Set_Control_Scheme(int i) {
  control_scheme = i;
  eng::Prefs::SetInt(PrefKeys::Control_Scheme, i);
  ApplyInterface(i);
}

// Shows the chosen scheme's images and hides those that only other schemes use, so a button of a
// scheme left behind never sits on the screen doing nothing.
void Game_Settings::showScheme(int i) {
  const std::vector<eng::Ref<eng::Image>>* lists[3] = {&Scheme_0_Images, &Scheme_1_Images, &Scheme_2_Images};
  const auto& chosen = *lists[i];
  for (auto* list : lists)
    if (list != &chosen)
      for (const auto& r : *list)
        if (eng::Image* img = r.get(); img && !listed(chosen, img)) setShown(img, false);
  for (const auto& r : chosen)
    if (eng::Image* img = r.get()) setShown(img, true);
  for (size_t t = 0; t < TMP.size() && t < 2; ++t)
    if (eng::Text* label = TMP[t].get()) label->setEnabled(i == 1);
}

void Game_Settings::ApplyInterface(int i) {
  if (i < 0 || i > 2) {
    showScheme(0);
    eng::log::info(kScheme0);
    return;
  }
  showScheme(i);
  setInteractable(btn1, i != 0);
  setInteractable(btn2, i != 1);
  setInteractable(btn3, i != 2);
  if (i == 1) {
    // The walk stick and the safety toggle swap places.
    moveTo(Walk_Stick, Default_Safety_Position);
    moveTo(Safety, Default_Walk_Position);
  } else {
    moveTo(Walk_Stick, Default_Walk_Position);
  }
  if (eng::OnScreenStick* stick = js.get()) stick->recordRest();
  eng::log::info(i == 0 ? kScheme0 : i == 1 ? kScheme1 : kScheme2);
}

void Game_Settings::enableCanvas() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(true);
}

void Game_Settings::disableCanvas() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(false);
}

}  // namespace game
