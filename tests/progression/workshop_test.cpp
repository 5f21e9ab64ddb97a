// The workshop in the base: weapon levels, fitting attachments by level and mount, what fitting
// changes on the weapon, and what is stored and re-fitted across restarts and weapon switches.
#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/flow_fixture.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/PickupManager.h"
#include "game/core/AttachmentCatalogue.h"
#include "game/economy/Attachment.h"
#include "game/economy/Attachment_Database.h"
#include "game/economy/Attachments.h"
#include "game/ui/UI_Manager.h"
#include "game/weapons/Laser.h"
#include "game/weapons/PlayerShoot.h"

namespace {

using game::AttachmentSlot;

// Starts the base from a seeded store and reads the weapon in hand through the scene. The helpers
// look up the current weapon on each call, so after a switch held() and shoot() mean the new
// weapon; a test that needs the old one must keep its pointer.
class Workshop : public flowtest::Game {
 protected:
  game::PickupManager* pm = nullptr;

  // The base with the SCAR-L (slot 1) and the G17 (slot 2) carried; the SCAR-L at `level`.
  void startBase(int level = 5, const char* stored = nullptr) {
    chooseSticks();
    eng::Prefs::SetString("Player_Equipped_Weapons", "1,13,");
    eng::Prefs::SetInt("SCAR-L_Level", level);
    eng::Prefs::SetFloat("SCAR-L_Exp", 0);
    // Without a list the key stays absent, and the weapon starts with the empty entry in each
    // slot: 14,15,16,17,18.
    if (stored) eng::Prefs::SetString("SCAR-L_Attachments", stored);
    start("Base_v1");
    run(1.6);
    pm = game::FindWithTag<game::PickupManager>("Player");
    ASSERT_NE(pm, nullptr);
    ASSERT_EQ(weaponName(), "SCAR-L");
  }
  std::string weaponName() const {
    eng::Object* w = pm->currentWeapon.get();
    return w ? w->getComponent<game::Item>()->name : "";
  }
  game::Attachments* held() const {
    eng::Object* w = pm->currentWeapon.get();
    return w ? w->getComponent<game::Attachments>() : nullptr;
  }
  game::PlayerShoot* shoot() const { return pm->currentWeapon->getComponent<game::PlayerShoot>(); }
  game::Attachment* catalogue(int id) const { return game::Attachment_Database::instance->GetItem(id); }
  game::UI_Manager* flow() const { return game::FindWithTag<game::UI_Manager>("MainCamera"); }
  std::string popUp() const {
    auto* t = game::FindWithTag<eng::Text>("Workshop_Popup_Text");
    // A label that is switched off counts as no message, even if it still holds its last text.
    return t && t->enabled() ? t->text : "";
  }
  std::string label(const char* tag) const { return game::FindWithTag<eng::Text>(tag)->text; }
  std::string stored() const { return eng::Prefs::GetString("SCAR-L_Attachments"); }
  // The slot numbers 0 to 4 run optic, grip, muzzle, bottom rail, side rail. The stored list uses
  // the same order, so the two can be compared place by place.
  std::array<int, 5> fitted() const {
    std::array<int, 5> ids{};
    for (int s = 0; s < 5; ++s) ids[static_cast<size_t>(s)] = held()->fittedId(static_cast<AttachmentSlot>(s));
    return ids;
  }
};

TEST(AttachmentCatalogueFile, TheGameCatalogueHoldsEveryKindWithItsEmptyEntry) {
  const auto& cat = game::AttachmentCatalogue::Shared();
  // Ids 14 to 18 are the empty entries, one for each kind. They need level 0, so taking a part off
  // is open to a weapon of any level, and they are the ones without a sprite.
  struct Case {
    int id;
    const char* kind;
    int level;
  } cases[] = {{1, "Optic", 0}, {3, "Optic", 6}, {4, "Grip", 1}, {8, "Muzzle", 5}, {9, "Rail_Bottom", 2},
               {11, "Rail_Side", 2}, {14, "Optic", 0}, {15, "Grip", 0}, {16, "Muzzle", 0}, {17, "Rail_Bottom", 0},
               {18, "Rail_Side", 0}};
  for (const Case& c : cases) {
    const game::AttachmentRecord* r = cat.byId(c.id);
    ASSERT_NE(r, nullptr) << c.id;
    EXPECT_EQ(r->_class, c.kind) << c.id;
    EXPECT_EQ(r->Level, c.level) << c.id;
    EXPECT_EQ(r->sprite.empty(), c.id >= 14) << c.id;
  }
  EXPECT_EQ(cat.byId(8)->name, "Suppressor");
  EXPECT_EQ(cat.byId(11)->name, "Laser");
}

TEST(AttachmentCatalogueFile, BadEntriesAreSkippedByName) {
  // The capture has to exist before Parse() runs, since the skipped entries are reported while
  // parsing.
  eng::log::Capture log;
  auto logged = [&log](const std::string& part) {
    for (const auto& l : log.lines())
      if (l.text.find(part) != std::string::npos) return true;
    return false;
  };
  // One good entry is followed by an unknown kind, an id already taken and a negative level. Each
  // bad one is dropped by itself, and of two entries with the same id the first stays.
  const auto cat = game::AttachmentCatalogue::Parse(R"({"attachments": [
    {"id": 1, "name": "Good", "_class": "Grip", "Level": 0, "sprite": "attachments/a", "icon": "ui/a", "value": 1},
    {"id": 2, "name": "Kindless", "_class": "Stock", "Level": 0, "sprite": "", "icon": "ui/a", "value": 1},
    {"id": 1, "name": "Twin", "_class": "Grip", "Level": 0, "sprite": "", "icon": "ui/a", "value": 1},
    {"id": 3, "name": "Negative", "_class": "Grip", "Level": -1, "sprite": "", "icon": "ui/a", "value": 1}]})");
  ASSERT_EQ(cat.records().size(), 1u);
  EXPECT_EQ(cat.records()[0].name, "Good");
  EXPECT_TRUE(logged("skipped \"Kindless\"")) << "Kindless";
  EXPECT_TRUE(logged("skipped \"Twin\"")) << "Twin";
  EXPECT_TRUE(logged("skipped \"Negative\"")) << "Negative";
  // A bare list in place of the object with its "attachments" key gives an empty catalogue.
  EXPECT_TRUE(game::AttachmentCatalogue::Parse("[]").records().empty());
}

TEST_F(Workshop, ANeverLevelledWeaponShowsLevelZeroAndGetsBothKeys) {
  startBase();
  // The seed holds no level or experience for the G17, so drawing it has to cope with missing keys
  // and create them.
  pm->KeyCode2();
  frames(2);
  EXPECT_EQ(weaponName(), "G17");
  EXPECT_EQ(label("level_text"), "Level 0");
  EXPECT_EQ(label("name_text"), "G17");
  EXPECT_EQ(eng::Prefs::GetInt("G17_Level"), 0);
  EXPECT_TRUE(eng::Prefs::HasKey("G17_Exp"));
}

TEST_F(Workshop, FittingByHandFollowsLevelAndMountWithItsMessage) {
  startBase(5);
  // The rows run on one weapon and build on each other, so their order matters: each expected set
  // includes what earlier rows fitted. A refused part leaves its slot and the stored list as they
  // were.
  struct Case {
    int id;
    const char* message;
    std::array<int, 5> after;  // optic, grip, muzzle, bottom rail, side rail
  } cases[] = {
      {4, "successfully attached", {14, 4, 16, 17, 18}},
      {3, "Not Enough Weapon Level", {14, 4, 16, 17, 18}},  // the scope needs level 6
      {8, "successfully attached", {14, 4, 8, 17, 18}},
      {15, "successfully attached", {14, 15, 8, 17, 18}},   // the empty grip takes the grip off
      {11, "successfully attached", {14, 15, 8, 17, 11}},
  };
  for (const Case& c : cases) {
    held()->Apply_Attachment(catalogue(c.id));
    frames(1);
    EXPECT_EQ(popUp(), c.message) << c.id;
    EXPECT_EQ(fitted(), c.after) << c.id;
    // Stored at once, in the stored order.
    std::string want;
    // Joins the ids with commas and none at the end, so the first row gives "14,4,16,17,18".
    for (int id : c.after) want += (want.empty() ? "" : ",") + std::to_string(id);
    EXPECT_EQ(stored(), want) << c.id;
  }
  run(2.1);
  EXPECT_EQ(popUp(), "");
}

TEST_F(Workshop, FittingSetsTheWeaponsFlagsSoundAndLaser) {
  startBase(5);
  game::PlayerShoot* ps = shoot();
  held()->Apply_Attachment(catalogue(4));
  EXPECT_TRUE(ps->Grip);
  held()->Apply_Attachment(catalogue(15));
  EXPECT_FALSE(ps->Grip);
  held()->Apply_Attachment(catalogue(8));
  EXPECT_TRUE(ps->Suppressed);
  EXPECT_TRUE(ps->Muzzled);
  // Another muzzle part replaces the suppressor: the weapon is still muzzled but no longer silent,
  // so the two flags have to be set separately.
  held()->Apply_Attachment(catalogue(6));
  EXPECT_FALSE(ps->Suppressed);
  EXPECT_TRUE(ps->Muzzled);
  held()->Apply_Attachment(catalogue(11));
  eng::Object* laserObject = held()->Rail_side_object.get();
  ASSERT_NE(laserObject, nullptr);
  auto* laser = laserObject->getComponent<game::Laser>();
  ASSERT_NE(laser, nullptr);
  EXPECT_TRUE(laser->laser_enabled);
  // The laser must share the weapon's own range object, not hold a second one.
  EXPECT_EQ(laser->weaponRange.get(), ps->weaponRange.get());
  // One fitted object per slot: the replaced grip and muzzle are gone.
  frames(1);
  // The five parts fitted above went to three slots, grip, muzzle and side rail, and the list
  // holds one entry for each.
  EXPECT_EQ(held()->attached_attachments.size(), 3u);
}

TEST_F(Workshop, AWeaponWithoutAGripMountRefusesGripsAlsoFromTheStore) {
  chooseSticks();
  eng::Prefs::SetString("Player_Equipped_Weapons", "2,");  // the AKM: optic, muzzle, side rail
  // At level 9 the stored grip 4, which needs level 1, can only be refused for the missing mount.
  eng::Prefs::SetInt("AKM_Level", 9);
  eng::Prefs::SetFloat("AKM_Exp", 0);
  eng::Prefs::SetString("AKM_Attachments", "14,4,6,17,18");
  start("Base_v1");
  run(1.6);
  pm = game::FindWithTag<game::PickupManager>("Player");
  ASSERT_EQ(weaponName(), "AKM");
  // The grip falls back to its empty entry while the muzzle part from the same list is fitted, so
  // one refused id does not spoil the rest.
  EXPECT_EQ(held()->fittedId(AttachmentSlot::Grip), 15);
  EXPECT_EQ(held()->fittedId(AttachmentSlot::Muzzle), 6);
  held()->Apply_Attachment(catalogue(5));
  frames(1);
  EXPECT_EQ(popUp(), "Attachment is not compatible");
}

TEST_F(Workshop, ALevelFiveWeaponRefitsItsStoredAttachmentsQuietly) {
  // The scope needs level 6 and is refused; the rest fit, read against the stored level 5.
  startBase(5, "3,4,8,9,11");
  // Were the list read while the level still stood at 0, parts 4, 8, 9 and 11 would be refused
  // too, as they need levels 1, 5, 2 and 2.
  EXPECT_EQ(fitted(), (std::array<int, 5>{14, 4, 8, 9, 11}));
  EXPECT_TRUE(shoot()->Suppressed);
  // Neither the refused scope nor the four fitted parts may raise the message that fitting by hand
  // shows.
  EXPECT_EQ(popUp(), "");
}

TEST_F(Workshop, TheWorkshopOpensOnTheWeaponAndClosingStoresAndFlushes) {
  startBase(5);
  game::UI_Manager* ui = flow();
  ui->Activate_Canvas(game::UI_Manager::Workshop);
  ui->Activate_Workshop();
  frames(2);
  ASSERT_TRUE(held()->canvas->enabled());
  // Button 1 is the grip, by the same slot numbering as fitted(); its panel shows and the optic's
  // is hidden.
  held()->ChooseBtn(1);
  EXPECT_TRUE(ui->Workshop_Buttons[1]->activeSelf());
  EXPECT_FALSE(ui->Workshop_Buttons[0]->activeSelf());
  EXPECT_EQ(ui->t2.get(), held()->Grip.get());
  // The tap goes through the real button, so this also covers the link from the menu entry to the
  // weapon in hand.
  tap(under("Canvas_Workshop", "Attachment_4"));
  EXPECT_EQ(held()->fittedId(AttachmentSlot::Grip), 4);
  ui->Disable_Workshop();
  EXPECT_FALSE(held()->canvas->enabled());
  EXPECT_EQ(stored(), "14,4,16,17,18");
}

TEST_F(Workshop, FittingThenSwitchingWeaponsKeepsTheFitting) {
  startBase(5);
  flow()->Activate_Workshop();
  held()->Apply_Attachment(catalogue(4));
  pm->KeyCode2();
  frames(2);
  // The workshop closes with the G17 in hand although the part went on the SCAR-L. Each list has
  // to land under its own weapon's key: the SCAR-L keeps grip 4 and the G17 stores only empty
  // entries.
  flow()->Disable_Workshop();
  EXPECT_EQ(stored(), "14,4,16,17,18");
  EXPECT_EQ(eng::Prefs::GetString("G17_Attachments"), "14,15,16,17,18");
}

TEST_F(Workshop, EachWeaponKeepsItsOwnBarAndAQuitKeepsIt) {
  // At level 0 a point is worth 0.001, so 300 points fill 0.3 and the figures below can be read
  // off directly.
  startBase(0);
  held()->Level_up_handler(300);  // 0.3 of the SCAR-L's bar
  EXPECT_EQ(label("Exp_text"), "EXP 300/1000");
  pm->KeyCode2();
  frames(2);
  EXPECT_EQ(label("Exp_text"), "EXP 0/1000");
  held()->Level_up_handler(100);
  pm->KeyCode1();
  frames(2);
  // The G17's 100 points must not show here: the bar and its label are shared, but the fill
  // belongs to the weapon.
  EXPECT_EQ(label("Exp_text"), "EXP 300/1000");
  EXPECT_NEAR(game::FindWithTag<eng::Image>("Exp_bar")->fillAmount(), 0.3f, 1e-5);
  // Brings the SCAR-L from 0.3 to 0.5 and leaves it in hand, so no weapon switch has stored the
  // new fill.
  held()->Level_up_handler(200);
  // Not put away since: the quit's write-back stores it.
  eng::Prefs::SaveForShutdown();
  EXPECT_NEAR(eng::Prefs::GetFloat("SCAR-L_Exp"), 0.5f, 1e-5);
  EXPECT_NEAR(eng::Prefs::GetFloat("G17_Exp"), 0.1f, 1e-5);
}

TEST_F(Workshop, AWeaponLevelUpStoresTheEmptyBarAndTheCurveFollowsTheLevel) {
  startBase(5);
  EXPECT_NEAR(held()->initial_xp_multiplier, 0.0005f, 1e-7);
  // 2000 x 0.0005 is exactly 1, so reaching the top is enough for a level; the bar need not be
  // passed.
  held()->Level_up_handler(2000);  // 0.0005 a point fills the bar
  EXPECT_EQ(held()->lvl, 6);
  EXPECT_EQ(label("level_text"), "Level 6");
  EXPECT_EQ(eng::Prefs::GetInt("SCAR-L_Level"), 6);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("SCAR-L_Exp"), 0);
  // One level up takes another 0.0001 off, from 0.0005 to 0.0004, without a restart.
  EXPECT_NEAR(held()->initial_xp_multiplier, 0.0004f, 1e-7);
}

}  // namespace
