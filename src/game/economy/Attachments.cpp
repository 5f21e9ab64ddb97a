/*
 * Keeps one weapon's level, experience and fitted attachments, and runs its workshop buttons.
 * Experience gathers in fill_ and reaches the preferences on a level-up, through SetEXP or in the
 * write-back handler, while a fitting by hand is stored at once. On start the stored level is read
 * before the stored attachments are fitted again, because fit refuses those above the weapon's
 * level. All slot work goes through slot(), which pairs each kind's mount with the object fitted
 * there, and while the canvas is enabled update keeps its buttons beside those mounts.
 */
#include "game/economy/Attachments.h"

#include <algorithm>

#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_format.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Roster.h"
#include "game/economy/Attachment.h"
#include "game/economy/Attachment_Database.h"
#include "game/economy/Level.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/rounding.h"
#include "game/ui/UI_Manager.h"
#include "game/weapons/Laser.h"
#include "game/weapons/PlayerShoot.h"

namespace game {

namespace {

// Slot buttons sit this far from their mounts (world units), so the line to the mount shows which
// part they fit and two near mounts do not put their buttons on top of each other.
constexpr float kButtonAway = 0.14f;
// The rail buttons go further out because they share a direction with another button: the side
// rail lies above the optic, the bottom rail below the grip.
constexpr float kButtonAwayFar = 0.27f;
// Sets both the canvas scale and the button positions in placeCanvas, so the two stay in step.
constexpr float kCanvasUnitsPerWorld = 100;

// Button index (Optic, Grip, Muzzle, Rail_side, Rail_bottom) to the slot it edits.
constexpr std::array<AttachmentSlot, AttachmentSlotCount> kButtonSlots = {
    AttachmentSlot::Optic, AttachmentSlot::Grip, AttachmentSlot::Muzzle, AttachmentSlot::SideRail,
    AttachmentSlot::BottomRail};

}  // namespace

// Matches the kind exactly; for an unknown kind it returns false and leaves out untouched.
bool AttachmentSlotOfKind(const std::string& kind, AttachmentSlot& out) {
  static const std::pair<const char*, AttachmentSlot> kinds[] = {{"Optic", AttachmentSlot::Optic},
                                                                  {"Grip", AttachmentSlot::Grip},
                                                                  {"Muzzle", AttachmentSlot::Muzzle},
                                                                  {"Rail_Bottom", AttachmentSlot::BottomRail},
                                                                  {"Rail_Side", AttachmentSlot::SideRail}};
  for (auto& [name, s] : kinds)
    if (kind == name) {
      out = s;
      return true;
    }
  return false;
}

// Makes the methods callable by name. A call whose argument has another type is dropped silently:
// Level_up_handler takes a float, so an int does nothing.
Attachments::Attachments() {
  expose("level_check", [this] { level_check(); });
  exposeArg("Level_up_handler", [this](const eng::MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) Level_up_handler(*f);
  });
  expose("SetEXP", [this] { SetEXP(); });
  expose("SetLvl", [this] { SetLvl(); });
  exposeArg("ChooseBtn", [this](const eng::MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) ChooseBtn(*i);
  });
  expose("Activate_Buttons", [this] { Activate_Buttons(); });
  expose("Disable_Buttons", [this] { Disable_Buttons(); });
  expose("SaveInventory", [this] { SaveInventory(); });
  expose("Save_prefs", [this] { Save_prefs(); });
  expose("LoadInventory", [this] { LoadInventory(); });
  // A bare flush, for interface events.
  expose("Save", [] { eng::Prefs::Save(); });
}

void Attachments::onCreate() {
  item = getComponent<Item>();
  Ps = getComponent<PlayerShoot>();
  Player = FindWithTag(Tags::Player);
  if (eng::Object* p = Player.get()) PM = p->getComponent<PickupManager>();
  findReadouts();
  // Kept before any level changes initial_xp_multiplier. Each later multiplier is worked out from
  // this value and the level, so repeated refreshes do not compound.
  template_xp_multiplier_ = initial_xp_multiplier;
  // The bar's progress since the weapon was last put away reaches the store before a quit's flush.
  writeBack_ = eng::Prefs::addWriteBackHandler([self = eng::Ref<Attachments>(this)] {
    // Until level_check has run, fill_ may not match the store, and writing it could wipe saved
    // progress.
    if (Attachments* a = self.get(); a && a->levelRead_) a->SetEXP();
  });
}

void Attachments::onDestroy() { eng::Prefs::removeWriteBackHandler(writeBack_); }

void Attachments::onStart() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(false);
  // The stored level first, so the re-fitting below tests each attachment against it.
  readStoredLevel();
  LoadInventory();
}

// Runs again on each level_check, so read-outs that appear after onCreate are picked up. Those not
// found stay null, and show skips them.
void Attachments::findReadouts() {
  pop_up = FindWithTag(Tags::Workshop_Popup);
  pop_text = FindWithTag<eng::Text>(Tags::Workshop_Popup_Text);
  level_text = FindWithTag<eng::Text>(Tags::level_text);
  Exp_text = FindWithTag<eng::Text>(Tags::Exp_text);
  weapon_name = FindWithTag<eng::Text>(Tags::name_text);
  EXP_bar = FindWithTag<eng::Image>(Tags::Exp_bar);
}

// Reads without writing: an absent key leaves the field as it was, and levelRead_ stays false, so
// level_check still does its own first read and stores what is missing.
void Attachments::readStoredLevel() {
  const Item* it = item.get();
  if (!it) return;
  const std::string levelKey = PrefKeys::WeaponLevel(it->name), expKey = PrefKeys::WeaponExp(it->name);
  if (eng::Prefs::HasKey(levelKey)) lvl = eng::Prefs::GetInt(levelKey);
  if (eng::Prefs::HasKey(expKey)) fill_ = std::clamp(eng::Prefs::GetFloat(expKey), 0.0f, 1.0f);
  xp = fill_;
  initial_xp_multiplier = Level::MultiplierForLevel(template_xp_multiplier_, lvl);
}

void Attachments::level_check() {
  const Item* it = item.get();
  if (!it) return;
  findReadouts();
  // The store is read once per weapon object; after that the weapon's own fill is the truth (the
  // store only gets it when the weapon is put away), so a refresh in hand loses nothing.
  if (!levelRead_) {
    const std::string levelKey = PrefKeys::WeaponLevel(it->name), expKey = PrefKeys::WeaponExp(it->name);
    const bool hasLevel = eng::Prefs::HasKey(levelKey), hasExp = eng::Prefs::HasKey(expKey);
    lvl = hasLevel ? eng::Prefs::GetInt(levelKey) : 0;
    fill_ = hasExp ? std::clamp(eng::Prefs::GetFloat(expKey), 0.0f, 1.0f) : 0;
    xp = fill_;
    // One key lost keeps what the other holds.
    if (!hasLevel || !hasExp) {
      // Both keys are written, so the next run finds the pair complete. With only the level
      // stored, at 4, the weapon stays at level 4 with an empty bar.
      SetLvl();
      SetEXP();
    }
    levelRead_ = true;
  }
  initial_xp_multiplier = Level::MultiplierForLevel(template_xp_multiplier_, lvl);
  show();
}

void Attachments::show() {
  if (eng::Text* t = weapon_name.get(); t && item) t->text = item->name;
  if (eng::Text* t = level_text.get()) t->text = "Level " + std::to_string(lvl);
  // The bar counts in thousandths: a fill of 0.25 reads "EXP 250/1000", and 0.0625 gives 62.5,
  // which reads 62.
  if (eng::Text* t = Exp_text.get()) t->text = "EXP " + std::to_string(RoundHalfToEven(fill_ * 1000.0)) + "/1000";
  if (eng::Image* bar = EXP_bar.get()) bar->setFillAmount(fill_);
}

// Adds experience to the bar and raises the level by at most one per call. With a multiplier of
// 0.1 and the boost on, 0.5 received gives 0.05, doubled to 0.1; a fill of 0.95 is then held at 1,
// the level goes up and the bar restarts at 0, with the surplus dropped.
void Attachments::Level_up_handler(float exp_recieved) {
  // The stored values must be in before the gain is added, or the first level_check afterwards
  // would overwrite it.
  if (!levelRead_) level_check();
  // From here xp is this call's gain, whereas after a read from the store it equals the fill.
  xp = initial_xp_multiplier * exp_recieved;
  Player_Buffs_Rewards_Handler* boosts = Player_Buffs_Rewards_Handler::SharedInstance.get();
  if (boosts && boosts->x2Xp_Weapon) xp *= 2;
  fill_ = std::clamp(fill_ + xp, 0.0f, 1.0f);
  if (fill_ >= 1) {
    lvl += 1;
    initial_xp_multiplier = Level::MultiplierForLevel(template_xp_multiplier_, lvl);
    fill_ = 0;
    SetLvl();
    // The empty bar goes with the new level, or a quit now would restore it full.
    SetEXP();
  }
  show();
}

// Writes to the preferences without flushing them; Save_prefs and the exposed Save do that.
void Attachments::SetEXP() {
  if (const Item* it = item.get()) eng::Prefs::SetFloat(PrefKeys::WeaponExp(it->name), fill_);
}

void Attachments::SetLvl() {
  if (const Item* it = item.get()) eng::Prefs::SetInt(PrefKeys::WeaponLevel(it->name), lvl);
}

// Returns pointers to the members themselves, so a caller can replace what is fitted. SideRail
// leaves the switch for the final return, which gives every path a result.
Attachments::Slot Attachments::slot(AttachmentSlot s) {
  switch (s) {
    case AttachmentSlot::Optic: return {&Optic, &Optic_Object};
    case AttachmentSlot::Grip: return {&Grip, &Grip_Object};
    case AttachmentSlot::Muzzle: return {&Muzzle, &Muzzle_Object};
    case AttachmentSlot::BottomRail: return {&Rail_bottom, &Rail_bottom_object};
    case AttachmentSlot::SideRail: break;
  }
  return {&Rail_side, &Rail_side_object};
}

// The cast is needed because slot hands out writable pointers; this method and mountOfButton only
// read through them.
const eng::Ref<eng::Object>& Attachments::fittedRef(AttachmentSlot s) const {
  return *const_cast<Attachments*>(this)->slot(s).fitted;
}

// A slot with no object, or with one that has no record, counts as the kind's empty attachment, so
// a saved list has an id in every place.
int Attachments::fittedId(AttachmentSlot s) const {
  if (eng::Object* o = fittedRef(s).get())
    if (const Attachment* a = o->getComponent<Attachment>()) return a->id;
  return EmptyAttachmentId(s);
}

// i is a button index, which kButtonSlots turns into a slot; the two orders need not agree. Null
// for an index out of range or a weapon without that mount.
eng::Transform* Attachments::mountOfButton(int i) const {
  if (i < 0 || i >= AttachmentSlotCount) return nullptr;
  return const_cast<Attachments*>(this)->slot(kButtonSlots[static_cast<size_t>(i)]).mount->get();
}

// The pop-up is looked up afresh before each message, because Pop_up copies these two references
// when it starts.
void Attachments::message(const char* text, eng::Color colour, bool quiet) {
  if (quiet) return;
  pop_up = FindWithTag(Tags::Workshop_Popup);
  pop_text = FindWithTag<eng::Text>(Tags::Workshop_Popup_Text);
  startRoutine(Pop_up(text, colour));
}

// During loading nothing is saved. An attachment refused for its level therefore stays in the
// stored list until the next save writes what is really fitted.
void Attachments::Apply_Attachment(Attachment* tmpl) {
  fit(tmpl, loading_);
  // A fitting by hand is stored at once: the weapon may be switched away before the workshop
  // closes, and its own close would then save another weapon.
  if (!loading_) SaveInventory();
}

// Every refusal returns before the old attachment is touched, so a failed attempt leaves the slot
// as it was. After that the old object goes, the copy is placed on the mount, and the PlayerShoot
// flags follow what was fitted.
void Attachments::fit(Attachment* tmpl, bool quiet) {
  if (!tmpl) return;
  if (lvl < tmpl->Level) {
    message("Not Enough Weapon Level", kRed, quiet);
    return;
  }
  AttachmentSlot kind;
  if (!AttachmentSlotOfKind(tmpl->_class, kind)) return;
  Slot s = slot(kind);
  eng::Transform* mount = s.mount->get();
  if (!mount) {
    message("Attachment is not compatible", kRed, quiet);
    return;
  }
  if (eng::Object* old = s.fitted->get()) {
    Attachment* rec = old->getComponent<Attachment>();
    // The record and its object are taken out of both lists before the object is destroyed;
    // references that are already dead are cleared in the same pass.
    std::erase_if(attachments, [rec](const eng::Ref<Attachment>& a) { return !a || a.get() == rec; });
    std::erase_if(attached_attachments, [old](const eng::Ref<eng::Object>& o) { return !o || o.get() == old; });
    // Out of the slot now, gone at the end of the frame.
    old->setActive(false);
    eng::destroy(old);
    s.fitted->reset();
  }
  message("successfully attached", kGreen, quiet);

  // Created under the mount at its position and rotation, so the copy moves with the weapon.
  eng::Object* copy = tmpl->prefab.instantiate(mount->position(), mount->rotation(), mount->object());
  if (!copy) return;
  Attachment* fitted = copy->getComponent<Attachment>();
  *s.fitted = copy;
  attachments.emplace_back(fitted);
  attached_attachments.emplace_back(copy);

  // An empty attachment is fitted like any other but is not real, so choosing it clears the slot's
  // flag on PlayerShoot.
  const bool real = fitted && !fitted->empty();
  if (PlayerShoot* ps = Ps.get()) {
    if (kind == AttachmentSlot::Optic) ps->Optic = real;
    if (kind == AttachmentSlot::Grip) ps->Grip = real;
    if (kind == AttachmentSlot::Muzzle) {
      ps->Muzzle = real;
      ps->Muzzled = real;
      ps->Suppressed = real && fitted->name == "Suppressor";
      // Called after the three muzzle flags are set, so it works with the new state.
      ps->CheckMuzzle_Sound();
    }
    if (kind == AttachmentSlot::SideRail && real) {
      if (Laser* laser = copy->getComponent<Laser>()) laser->Fit(*ps);
    }
  }
}

// The text is taken by value because the routine outlives the call that started it; a pointer or
// reference could dangle after the wait.
eng::Routine Attachments::Pop_up(std::string text, eng::Color colour) {
  // Local copies, since message and findReadouts may point the members at other objects during the
  // wait. Being weak, they are tested again afterwards.
  eng::Ref<eng::Object> panel = pop_up;
  eng::Ref<eng::Text> label = pop_text;
  eng::Image* img = panel ? panel->getComponent<eng::Image>() : nullptr;
  if (img) {
    // Takes the message's colour but keeps the panel's own transparency.
    img->color = eng::Color(colour.r, colour.g, colour.b, img->color.a);
    img->setEnabled(true);
  }
  if (eng::Text* t = label.get()) {
    t->text = text;
    t->color = colour;
    t->setEnabled(true);
  }
  co_await eng::WaitSeconds(kPopUpSeconds);
  if (eng::Object* p = panel.get())
    if (auto* i = p->getComponent<eng::Image>()) i->setEnabled(false);
  if (eng::Text* t = label.get()) t->setEnabled(false);
}

// Opens list i and closes the others. An index that fits no list, such as -1, closes them all and
// leaves t1 and t2 as they were.
void Attachments::ChooseBtn(int i) {
  if (!canvas) return;
  eng::Object* cam = FindWithTag(Tags::MainCamera);
  UI_Manager* ui = cam ? cam->getComponent<UI_Manager>() : nullptr;
  if (!ui) return;
  if (i >= 0 && i < static_cast<int>(ui->Workshop_Buttons.size()))
    if (eng::Object* list = ui->Workshop_Buttons[static_cast<size_t>(i)].get()) list->setActive(true);
  if (i >= 0 && i < AttachmentSlotCount) {
    eng::Button* b = static_cast<size_t>(i) < buttons.size() ? buttons[static_cast<size_t>(i)].get() : nullptr;
    // The two ends of the line from button to mount; either may be null when the weapon lacks that
    // button or mount.
    ui->t1 = b ? &b->transform() : nullptr;
    ui->t2 = mountOfButton(i);
  }
  for (size_t k = 0; k < ui->Workshop_Buttons.size(); ++k)
    if (static_cast<int>(k) != i)
      if (eng::Object* list = ui->Workshop_Buttons[k].get()) list->setActive(false);
}

void Attachments::Activate_Buttons() {
  if (eng::Canvas* c = canvas.get()) {
    c->setEnabled(true);
    // Placed at once, so the buttons do not appear at their old positions before the next update.
    placeCanvas();
  }
}

void Attachments::Disable_Buttons() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(false);
}

void Attachments::SaveInventory() {
  std::array<int, AttachmentSlotCount> ids{};
  // Ids are stored in the order of the AttachmentSlot values, not in button order. Changing the
  // enum's order would change the layout of the list written here.
  for (int s = 0; s < AttachmentSlotCount; ++s) ids[static_cast<size_t>(s)] = fittedId(static_cast<AttachmentSlot>(s));
  CurrentString = WriteAttachmentList(ids);
  if (const Item* it = item.get()) eng::Prefs::SetString(PrefKeys::WeaponAttachments(it->name), CurrentString);
}

void Attachments::Save_prefs() {
  SaveInventory();
  eng::Prefs::Save();
}

void Attachments::LoadInventory() {
  const Item* it = item.get();
  if (!it) return;
  const std::string key = PrefKeys::WeaponAttachments(it->name);
  // A weapon with nothing stored keeps what it has.
  if (!eng::Prefs::HasKey(key)) return;
  const std::string stored = eng::Prefs::GetString(key);
  itemIds.clear();
  const Attachment_Database* db = Attachment_Database::instance.get();
  // Re-fitting what was stored is no news to the player: no messages.
  loading_ = true;
  ReadIdList(stored, [&](int id) {
    // Recorded before the lookup, so itemIds also holds ids that the database does not know or
    // that fit refuses.
    itemIds.push_back(std::to_string(id));
    if (Attachment* a = db ? db->GetItem(id) : nullptr) Apply_Attachment(a);
  });
  // Left set, it would silence later fittings by hand and keep them from being saved.
  loading_ = false;
}

// Without a PickupManager this is false, and update then closes the canvas.
bool Attachments::inHand() const {
  const PickupManager* pm = PM.get();
  return pm && pm->currentWeapon.get() == object();
}

void Attachments::update() {
  eng::Canvas* c = canvas.get();
  if (!c || !c->enabled()) return;
  // Only the weapon in hand is worked on.
  if (!inHand()) {
    Disable_Buttons();
    return;
  }
  placeCanvas();
}

// The canvas stays upright and unmirrored whichever way the soldier faces and aims; each slot
// button sits beside its mount, away from the weapon.
void Attachments::placeCanvas() {
  eng::Canvas* c = canvas.get();
  if (!c) return;
  eng::Transform& ct = c->transform();
  const eng::Vec3 origin = transform().position();
  ct.setRotation(eng::Quat(1, 0, 0, 0));
  const eng::Vec3 world = ct.lossyScale(), local = ct.localScale();
  const float want = 1.0f / kCanvasUnitsPerWorld;
  // Scales the local value so that the world scale becomes want. Under a parent scaled by 2, a
  // local 0.01 shows as 0.02 and is cut to 0.005; under a mirrored parent, world -0.01 turns the
  // local value to -0.01, which undoes the mirroring. A world scale of 0 is left alone, as it
  // cannot be divided by.
  auto fix = [want](float l, float w) { return w == 0 ? l : l * (want / w); };
  ct.setLocalScale(eng::Vec3(fix(local.x, world.x), fix(local.y, world.y), local.z));
  ct.setPosition(eng::Vec3(origin.x, origin.y, origin.z));
  // Sideways offsets are multiplied by this, so the muzzle button stays in front of the weapon
  // when it points left.
  const float ahead = transform().right().x < 0 ? -1.0f : 1.0f;
  for (size_t i = 0; i < buttons.size() && i < kButtonSlots.size(); ++i) {
    eng::Button* b = buttons[i].get();
    eng::Transform* mount = mountOfButton(static_cast<int>(i));
    if (!b || !mount) continue;
    eng::Vec2 away(0, 0);
    switch (kButtonSlots[i]) {
      case AttachmentSlot::Optic: away = {0, kButtonAway}; break;
      case AttachmentSlot::SideRail: away = {0.05f * ahead, kButtonAwayFar}; break;
      case AttachmentSlot::Muzzle: away = {kButtonAway * ahead, 0}; break;
      case AttachmentSlot::Grip: away = {-0.04f * ahead, -kButtonAway}; break;
      case AttachmentSlot::BottomRail: away = {0.05f * ahead, -kButtonAwayFar}; break;
    }
    const eng::Vec3 m = mount->position();
    // The offset from the weapon's origin in canvas units. A muzzle mount 0.3 to the right of the
    // origin, facing right, gives (0.3 + 0.14) * 100 = 44.
    if (auto* rt = b->object()->getComponent<eng::RectTransform>())
      rt->anchoredPosition = (eng::Vec2(m.x, m.y) + away - eng::Vec2(origin.x, origin.y)) * kCanvasUnitsPerWorld;
  }
}

// Slots are reported as attachment ids, a free slot with its kind's empty id, just as
// SaveInventory stores them.
void Attachments::dumpState(std::vector<std::pair<std::string, std::string>>& out) const {
  out.emplace_back("lvl", std::to_string(lvl));
  out.emplace_back("fill", eng::ui_detail::num(fill_));
  out.emplace_back("Optic_Object", std::to_string(fittedId(AttachmentSlot::Optic)));
  out.emplace_back("Grip_Object", std::to_string(fittedId(AttachmentSlot::Grip)));
  out.emplace_back("Muzzle_Object", std::to_string(fittedId(AttachmentSlot::Muzzle)));
  out.emplace_back("Rail_bottom_object", std::to_string(fittedId(AttachmentSlot::BottomRail)));
  out.emplace_back("Rail_side_object", std::to_string(fittedId(AttachmentSlot::SideRail)));
}

}  // namespace game
