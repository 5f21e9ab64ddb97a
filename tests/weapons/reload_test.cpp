// Magazines and reloads: the magazine bookkeeping of tactical and empty reloads, the holder's
// refills and icons, loose-round loading, and every weapon's reload played on the real soldier.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/WeaponCatalogue.h"
#include "weapon_fixture.h"

namespace wtest {
namespace {

class Reloads : public WeaponScene {
 protected:
  // Spare magazines with these rounds, oldest first, in the slot's list.
  void setSpares(const std::vector<int>& rounds, int capacity = 30) {
    holder->PM.clear();
    for (int r : rounds) {
      eng::Object* m = eng::Templates::instantiate(content::weapons::kPrimaryMagazine, holder->object());
      auto* mag = m->getComponent<game::Primary_Magazine>();
      mag->Fill(r, capacity);
      holder->PM.emplace_back(mag);
    }
    holder->update();
  }
  std::vector<int> spares() const {
    std::vector<int> out;
    for (auto& m : holder->PM) out.push_back(m ? m->Capacity : -1);
    return out;
  }
  static int inWeapon(game::PlayerShoot* w) {
    auto* m = w->Current_Magazine ? w->Current_Magazine->getComponent<game::Magazine>() : nullptr;
    return m ? m->Capacity : -1;
  }
};

TEST_F(Reloads, MagazinesGoBackWithTheirRoundsAndTheOldestComesIn) {
  struct Case {
    const char* name;
    int rounds;                    // in the weapon when the reload starts
    std::vector<int> spares;       // oldest first
    std::vector<int> sparesAfter;  // the list once the magazines are swapped
    int incoming;                  // the magazine that goes in
    int after;                     // rounds once the reload is done
  };
  const Case cases[] = {
      {"tactical", 12, {30, 30}, {30, 11}, 30, 31},
      {"empty", 0, {11, 30}, {30}, 11, 11},
      {"tactical, no other spare", 12, {}, {}, 11, 12},
  };
  buildScene();
  driveByHand();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::PlayerShoot* w = held("SCAR-L", {0, 30});
    w->reloadTime = 1.0f;
    w->reloadTime_Tactical = 0.6f;
    setSpares(c.spares);
    w->CurrentAmmo = c.rounds;
    eng::Ref<eng::Object> old(w->Current_Magazine.get());
    log.clear();
    w->StartReload();
    EXPECT_TRUE(log.contains("Reloading..."));
    EXPECT_TRUE(w->isReloading && w->currentlyReloading);
    EXPECT_EQ(spares(), c.sparesAfter);
    EXPECT_EQ(inWeapon(w), c.incoming);
    EXPECT_EQ(w->Reload_TIME, c.rounds > 0 ? 0.6f : 1.0f);
    run(0.3);
    EXPECT_EQ(w->CurrentAmmo, c.rounds) << "the count changes only when the reload is done";
    run(1.0);
    EXPECT_EQ(w->CurrentAmmo, c.after);
    EXPECT_FALSE(w->isReloading || w->currentlyReloading);
    EXPECT_TRUE(w->isLoadable);
    // An empty magazine is thrown away; a used one is kept.
    frames(1);
    EXPECT_EQ(static_cast<bool>(old), c.rounds > 0);
    eng::destroy(w->object());
    frames(1);
  }
}

TEST_F(Reloads, AnEmptyWeaponWithNoSpareStaysEmptyAndTheTriggerStrikes) {
  buildScene();
  driveByHand();
  game::PlayerShoot* w = held("SCAR-L", {0, 30});
  setSpares({});
  inventory->Reset_AmmO();  // the carried count still allows the reload button
  w->CurrentAmmo = 0;
  log.clear();
  w->StartReload();
  run(1.5);
  EXPECT_FALSE(log.contains("Reloading..."));
  EXPECT_FALSE(w->isReloading || w->currentlyReloading);
  EXPECT_EQ(w->CurrentAmmo, 0);
  ASSERT_TRUE(w->Current_Magazine) << "the empty magazine stays in";
  playerInput->isMeleeing = false;
  w->OnShoot();
  EXPECT_TRUE(playerInput->isMeleeing);
}

TEST_F(Reloads, AReloadCutShortByPuttingTheWeaponAwayStillSwapsTheMagazines) {
  buildScene();
  driveByHand();
  game::PlayerShoot* w = held("SCAR-L", {0, 30});
  setSpares({30, 30});
  w->CurrentAmmo = 12;
  w->StartReload();
  run(0.3);
  w->object()->setActive(false);  // sent to the locker, or another weapon taken up
  frames(2);
  EXPECT_FALSE(w->isReloading || w->currentlyReloading);
  EXPECT_EQ(w->CurrentAmmo, 31);
  EXPECT_EQ(spares(), (std::vector<int>{30, 11}));
  w->object()->setActive(true);
  frames(1);
  w->CurrentAmmo = 0;
  w->OnShoot();
  EXPECT_TRUE(w->currentlyReloading) << "and it reloads again afterwards";
}

TEST_F(Reloads, AMagazinePutBackOutlivesTheWeaponItCameFrom) {
  buildScene();
  driveByHand();
  game::PlayerShoot* w = held("SCAR-L", {0, 30});
  setSpares({30});
  w->CurrentAmmo = 12;
  w->StartReload();
  run(w->reloadTime_Tactical + 0.1);
  eng::destroy(w->object());  // sold, say
  frames(2);
  EXPECT_EQ(spares(), (std::vector<int>{11}));
  EXPECT_EQ(holder->PM_Count, 1);
}

TEST_F(Reloads, ARefillFillsBothListsWithTheSlotWeaponsCapacity) {
  buildScene();
  game::PlayerShoot* rifle = give("SCAR-L");
  game::PlayerShoot* pistol = give("M9_Berretta");
  ASSERT_NE(rifle, nullptr);
  ASSERT_NE(pistol, nullptr);
  // Some magazines used, some gone.
  holder->PM[0]->Fill(7, 30);
  holder->PM.resize(4);
  holder->SM[1]->Fill(2, 15);
  holder->Refill_MagHolder();
  holder->Reset_Mag_Capacity();
  holder->Check_PrimaryWeapon_Mag_Capacity();
  holder->Check_SecondaryWeapon_Mag_Capacity();
  ASSERT_EQ(static_cast<int>(holder->PM.size()), content::weapons::kMagazineHolderCapacity);
  ASSERT_EQ(static_cast<int>(holder->SM.size()), content::weapons::kMagazineHolderCapacity);
  for (auto& m : holder->PM) {
    EXPECT_EQ(m->Capacity, 30);
    EXPECT_FLOAT_EQ(m->decimal_Percentage, 1);
  }
  for (auto& m : holder->SM) {
    EXPECT_EQ(m->Capacity, 15);
    EXPECT_FLOAT_EQ(m->decimal_Percentage, 1) << "measured against the pistol's own capacity";
  }
}

TEST_F(Reloads, MagazineIconsShowHowFullEachSpareIs) {
  buildScene(true);
  game::PlayerShoot* rifle = give("SCAR-L");
  ASSERT_NE(rifle, nullptr);
  run(1.2);  // the holder's first icons
  setSpares({20, 30});
  holder->PM[0]->Fill(20, 30);
  holder->DestroyAll_MagUI();
  holder->Initiate_Mag_UI();
  ASSERT_EQ(holder->MagUIs.size(), 2u);
  eng::Image* icon = holder->MagUIs[0].get();
  EXPECT_NEAR(icon->fillAmount(), 2.0f / 3.0f, 1e-4f);
  auto* label = icon->transform().child(0)->object()->getComponentInChildren<eng::Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "20");
  // Asked again without clearing, the row still has one icon per magazine.
  holder->Initiate_Mag_UI();
  EXPECT_EQ(holder->MagUIs.size(), 2u);
  // The icons of a cleared row are gone from the screen at once and from the scene soon after.
  eng::Ref<eng::Object> first(icon->object());
  holder->DestroyAll_MagUI();
  EXPECT_FALSE(first->activeSelf());
  run(0.2);
  EXPECT_FALSE(first);
}

// A tactical reload with one round left keeps that round in the chamber and throws the emptied
// magazine away: it is not put back to be filled as new by the next selection's capacity check.
TEST_F(Reloads, AMagazineEmptiedByATacticalReloadIsNotPutBackToRefill) {
  buildScene(true);
  game::PlayerShoot* rifle = give("AKM");
  ASSERT_NE(rifle, nullptr);
  rifle->reloadTime_Tactical = 0.3f;
  setSpares({30, 30, 30});
  holder->DestroyAll_MagUI();
  holder->Initiate_Mag_UI();
  eng::Ref<eng::Object> emptied(rifle->Current_Magazine.get());
  rifle->CurrentAmmo = 1;
  rifle->StartReload();
  run(0.5);
  EXPECT_EQ(rifle->CurrentAmmo, 31) << "the chambered round and a full magazine";
  EXPECT_EQ(spares(), (std::vector<int>{30, 30}));
  EXPECT_FALSE(emptied) << "thrown away";
  pickup->KeyCode1();  // a selection checks the magazines' capacities
  frames(1);
  EXPECT_EQ(spares(), (std::vector<int>{30, 30}));
  EXPECT_EQ(holder->MagUIs.size(), 2u);
}

// A pistol in slot 1 and a rifle in slot 2, and the other way round: each weapon draws from and
// returns to its slot's list, whatever kind of magazine it came with, and the HUD's counter, icon
// row and ammunition kind are those of the weapon in hand.
struct SlotPair {
  const char* first;
  const char* second;
};
class SlotMagazines : public Reloads, public ::testing::WithParamInterface<SlotPair> {};

TEST_P(SlotMagazines, MagazinesAndCountersFollowTheSlot) {
  const SlotPair& c = GetParam();
  buildScene(true);
  give(c.first);
  give(c.second);
  run(1.2);  // the holder's first icons
  auto texts = [](eng::Object* readout, const char* name) {
    eng::Object* o = readout->findChild(name);
    auto* t = o ? o->getComponent<eng::Text>() : nullptr;
    return t ? t->text : std::string("?");
  };
  eng::Object* readout = game::FindWithTag(game::Tags::Mag_UI);
  ASSERT_NE(readout, nullptr);
  for (int slot : {1, 2}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    slot == 1 ? pickup->KeyCode1() : pickup->KeyCode2();
    frames(2);
    game::PlayerShoot* w = pickup->p_shoot.get();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->FireType, slot);
    const size_t mineBefore = slot == 1 ? holder->PM.size() : holder->SM.size();
    const size_t otherBefore = slot == 1 ? holder->SM.size() : holder->PM.size();
    w->reloadTime_Tactical = 0.3f;
    w->CurrentAmmo = w->MaxAmmo / 2;
    w->StartReload();
    run(0.5);
    EXPECT_EQ(w->CurrentAmmo, w->MaxAmmo + 1);
    EXPECT_EQ(slot == 1 ? holder->PM.size() : holder->SM.size(), mineBefore) << "one back, one in";
    EXPECT_EQ(slot == 1 ? holder->SM.size() : holder->PM.size(), otherBefore) << "the other slot's untouched";
    // The part-used magazine is last in the slot's list, holding what was left but the chambered round.
    const game::Magazine* last = slot == 1 ? static_cast<game::Magazine*>(holder->PM.back().get())
                                           : static_cast<game::Magazine*>(holder->SM.back().get());
    EXPECT_EQ(last->Capacity, w->MaxAmmo / 2 - 1);
    EXPECT_EQ(texts(readout, "MagsCounter"), std::to_string(mineBefore));
    ASSERT_EQ(holder->MagUIs.size(), mineBefore) << "the icon row is the slot's list";
    auto* label = holder->MagUIs.back()->transform().child(0)->object()->getComponentInChildren<eng::Text>(true);
    EXPECT_EQ(label->text, std::to_string(last->Capacity));
    EXPECT_EQ(texts(readout, "AmmoType"), w->Ammotype == 2 ? "Pistol" : "Assault Rifle");
    EXPECT_EQ(texts(readout, "AmmoCounter"), std::to_string(w->CurrentAmmo));
  }
}

INSTANTIATE_TEST_SUITE_P(PistolAndRifle, SlotMagazines,
                         ::testing::Values(SlotPair{"M9_Berretta", "AKM"}, SlotPair{"AKM", "M9_Berretta"}),
                         [](const auto& info) { return info.index == 0 ? "PistolFirst" : "RifleFirst"; });

TEST_F(Reloads, HoldingReloadLoadsOneLooseRoundAtATimeFromTheStock) {
  buildScene();
  driveByHand();
  game::PlayerShoot* shotgun = held("M870", {0, 30});
  playerInput->c_shoot = shotgun;  // the weapon in use, as his input would record it
  shotgun->CurrentAmmo = 3;
  inventory->CurrentBoltActionNShotgunMags = 2;
  std::vector<double> loadedAt;
  int last = shotgun->CurrentAmmo;
  // What the held reload button asks every frame the weapon is not busy.
  for (int f = 0; f < 120; ++f) {
    if (!shotgun->isReloading && shotgun->CurrentAmmo < shotgun->MaxAmmo &&
        inventory->CurrentBoltActionNShotgunMags >= 1 && shotgun->CurrentAmmo >= 0)
      shotgun->StartReload();
    if (shotgun->CurrentAmmo != last) {
      loadedAt.push_back(engine.time().time);
      last = shotgun->CurrentAmmo;
    }
    frames(1);
  }
  ASSERT_EQ(loadedAt.size(), 2u);
  EXPECT_EQ(shotgun->CurrentAmmo, 5);
  EXPECT_EQ(inventory->CurrentBoltActionNShotgunMags, 0);
  EXPECT_NEAR(loadedAt[1] - loadedAt[0], shotgun->loadTime, 1.5 / 60);
}

TEST_F(Reloads, AWeaponStoredWithAMagazineGivesUpOneSpare) {
  buildScene();
  driveByHand();
  game::PlayerShoot* w = held("SCAR-L", {0, 30});
  setSpares({30, 25, 30});
  eng::Ref<eng::Object> own(w->Current_Magazine.get());
  w->Magazine_Background_Check();
  frames(1);
  EXPECT_EQ(spares(), (std::vector<int>{25, 30}));
  EXPECT_FALSE(w->Current_Magazine);
  EXPECT_FALSE(own) << "the magazine no list holds any more goes too";
  w->OnShoot();
  EXPECT_TRUE(w->currentlyReloading);
}

// Every weapon of the catalogue, reloaded empty on the soldier: its controller's clip raises the
// events of its kind of reload, and the rounds come back.
class EveryWeapon : public Reloads, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryWeapon, ReloadsWithItsClipEventsAndGetsItsRoundsBack) {
  buildScene();
  game::PlayerShoot* w = give(GetParam());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(pickup->currentWeapon.get(), w->object());
  eng::Animator* anim = soldier->getComponent<eng::Animator>();
  ASSERT_TRUE(anim->controller());
  EXPECT_EQ(anim->controller()->name, game::AnimatorControllerFor(GetParam()));
  EXPECT_EQ(anim->layerCount(), 5);
  for (const auto& line : log.lines())
    EXPECT_EQ(line.text.find("Animation"), std::string::npos) << line.text;
  if (w->Ammotype == 0) {
    // A blade has nothing to reload.
    w->StartReload();
    EXPECT_FALSE(w->isReloading);
    return;
  }
  const int stock = inventory->CurrentBoltActionNShotgunMags;
  w->CurrentAmmo = 0;
  frames(1);
  probe->calls.clear();
  w->StartReload();
  EXPECT_TRUE(w->isReloading);
  run(w->reloadTime + 0.3);
  EXPECT_FALSE(w->isReloading);
  if (w->Ammotype == 3) {
    // One pass of the round-by-round reload: a round in, taken from the stock, and the loop told
    // to stop unless another round is asked for.
    EXPECT_EQ(probe->count("Play_Audio_MagIn"), 1);
    EXPECT_EQ(probe->count("Reload"), 1);
    EXPECT_EQ(probe->count("DecreaseAmmo"), 1);
    EXPECT_EQ(probe->count("ReloadCheck"), 1);
    EXPECT_EQ(w->CurrentAmmo, 1);
    EXPECT_EQ(inventory->CurrentBoltActionNShotgunMags, stock - 1);
  } else {
    EXPECT_EQ(probe->count("Play_Audio_MagRelease"), 1);
    EXPECT_EQ(probe->count("Magazine_Ejection") + probe->count("Magazine_Ejection_Force"), 1);
    EXPECT_EQ(probe->count("Play_Audio_MagIn"), 1);
    EXPECT_EQ(probe->count("Play_Audio_BoltRelease") + probe->count("Play_Audio_SlideClose"), 1);
    EXPECT_EQ(probe->count("isNOTShooting"), 1);
    EXPECT_EQ(w->CurrentAmmo, w->MaxAmmo);
  }
}

std::vector<std::string> catalogueNames() {
  std::vector<std::string> out;
  for (const game::WeaponRecord& r : game::WeaponCatalogue::Shared().records()) out.push_back(r.name);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryWeapon, ::testing::ValuesIn(catalogueNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n;
                           for (char ch : info.param) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

}  // namespace
}  // namespace wtest
