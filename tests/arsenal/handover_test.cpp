// A quit right after a weapon changes hands (locker, shop, dispenser) stores every weapon the
// soldier owns exactly once, between the slots and the locker, and none he sold.
#include <map>

#include "arsenal_fixture.h"
#include "game/core/ListCodec.h"

namespace arsenaltest {
namespace {

class Handover : public Arsenal {
 protected:
  // How often each weapon is stored, from both lists.
  std::map<int, int> storedCounts() const {
    std::map<int, int> n;
    for (const char* key : {game::PrefKeys::Inventory, game::PrefKeys::Player_Equipped_Weapons})
      for (int id : game::ReadIdList(eng::Prefs::GetString(key))) ++n[id];
    return n;
  }
  std::map<int, int> ownedCounts() const {
    std::map<int, int> n;
    for (const auto* list : {&slots->weapons, &locker->weapons})
      for (const auto& w : *list) ++n[w->getComponent<game::Item>()->id];
    return n;
  }
};

TEST_F(Handover, AQuitRightAfterEachHandOverStoresEveryWeaponOnce) {
  enum Kind { Withdrawal, Deposit, Purchase, Sale, Prize };
  struct Row {
    const char* handOver;
    Kind kind;
    const char* slotsAfter;
  } rows[] = {
      {"withdrawal with two carried", Withdrawal, "G17,M870"},
      {"deposit", Deposit, "G17"},
      {"purchase with two carried", Purchase, "G17,M9_Berretta"},
      {"sale", Sale, "G17"},
      {"prize with two carried", Prize, "G17,P90"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.handOver);
    engine.destroySceneObjects();
    frames(1);
    eng::Prefs::reset();
    eng::Object::create("Item Database")->addComponent<game::ItemDatabase>();
    eng::Prefs::SetString(game::PrefKeys::Inventory, ids({"M870", "SCAR-H"}));
    build({"M9_Berretta"}, {"P90"}, true);
    carry({"AKM", "G17"});
    switch (r.kind) {
      case Withdrawal: locker->SelectWeapon(0); break;
      case Deposit: locker->DepositWeapon(); break;
      case Purchase: shop->SelectWeapon(0); break;
      case Sale: shop->DepositWeapon(); break;
      case Prize: dispenser->WeaponPool(); break;
    }
    EXPECT_EQ(slotNames(), r.slotsAfter);
    eng::Prefs::SaveForShutdown();
    EXPECT_EQ(storedCounts(), ownedCounts());
  }
}

}  // namespace
}  // namespace arsenaltest
