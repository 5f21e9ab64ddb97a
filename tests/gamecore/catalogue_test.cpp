// The weapon catalogue: the shipped data, what loading refuses, the database of templates, rarity
// styling and the animation sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/core.h"
#include "game/arsenal/Item.h"
#include "game/arsenal/ItemDatabase.h"
#include "game/arsenal/Rarity.h"
#include "game/core/AnimationSets.h"
#include "game/core/Roster.h"
#include "game/core/WeaponCatalogue.h"

namespace {

using game::WeaponCatalogue;
using game::WeaponRecord;

// Rarity is multiplied in twice, so the price grows with its square. For the values in entry()
// below: damage 30 * fire rate 10 * penetration 2 * rarity 3 * calibre 2 * rarity 3 = 10800.
double shopPrice(const WeaponRecord& r) {
  const auto& s = r.PlayerShoot;
  return s.damage * s.fireRate * s.penetrating_Power * r.rarity * s.Caliber_Category * r.rarity;
}

TEST(ShippedCatalogue, LoadsTheTwentyTwoWeaponsOfTheAnimationTableCleanly) {
  eng::log::Capture log;
  WeaponCatalogue cat = WeaponCatalogue::Load();
  // The streamed message is evaluated only when the expectation fails, so lines()[0] is not read
  // from an empty log.
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
  ASSERT_EQ(cat.records().size(), 22u);

  // Every weapon has its art, its animation set and the controller file that set names.
  std::set<std::string> names;
  // The set folds repeated rows into one name. Equal counts here, together with the lookup of each
  // record's name further down, show that the animation table and the catalogue name the same
  // weapons, with none left over on either side.
  for (const auto& row : game::AnimationSets()) names.insert(row.weapon);
  EXPECT_EQ(names.size(), cat.records().size()) << "an animation set for a weapon the catalogue lacks";
  for (const WeaponRecord& r : cat.records())
    EXPECT_TRUE(std::filesystem::exists(eng::Resources::assetPath("animations/soldier/weapons/" + r.name +
                                                                  ".controller.json")))
        << r.name;
  std::set<int> ids;
  for (const WeaponRecord& r : cat.records()) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(names.count(r.name));
    // insert() reports false in second when the id is already in the set, so this fails on the
    // first repeated id.
    EXPECT_TRUE(ids.insert(r.id).second);
    EXPECT_TRUE(std::filesystem::exists(eng::Resources::assetPath("sprites/" + r.sprite + ".svg")));
    for (const game::MountPoint& m : r.mounts) {
      // Mount points sit on the weapon, within a weapon's length of its grip.
      EXPECT_LT(std::abs(m.position.x), 1.2f);
      EXPECT_LT(std::abs(m.position.y), 0.3f);
    }
  }
}

TEST(ShippedCatalogue, WeaponsBehaveLikeTheirClass) {
  const WeaponCatalogue& cat = WeaponCatalogue::Shared();
  // A missing weapon fails the test by name but still returns default values, so the remaining
  // checks run instead of reading through null.
  auto get = [&](const char* name) {
    const WeaponRecord* r = cat.byName(name);
    EXPECT_TRUE(r) << name;
    return r ? r->PlayerShoot : game::PlayerShootValues{};
  };
  auto m870 = get("M870"), type99 = get("TYPE-99"), katana = get("Katana"), m82 = get("M82"), m249 = get("M249");
  EXPECT_EQ(m870.firemode, 3);
  EXPECT_EQ(m870.Ammotype, 3);
  EXPECT_EQ(m870.Caliber_Category, 4);
  EXPECT_EQ(type99.firemode, 4);
  EXPECT_EQ(type99.Ammotype, 3);
  EXPECT_EQ(katana.firemode, 5);
  for (const char* pistol : {"G17", "M9_Berretta", "57", "Da-Eagle"}) EXPECT_EQ(get(pistol).Ammotype, 2) << pistol;
  // The comparisons are strict, so the M82 must be the sole maximum for penetration and damage,
  // and a tie fails. It is skipped because it cannot be less than itself, and the M249 is left out
  // of the MaxAmmo check for the same reason.
  for (const WeaponRecord& r : cat.records()) {
    if (r.name == "M82") continue;
    EXPECT_LT(r.PlayerShoot.penetrating_Power, m82.penetrating_Power) << r.name;
    EXPECT_LT(r.PlayerShoot.damage, m82.damage) << r.name;
    if (r.name != "M249") {
      EXPECT_LT(r.PlayerShoot.MaxAmmo, m249.MaxAmmo) << r.name;
    }
  }
}

TEST(ShippedCatalogue, ShopPricesAndRequiredLevelsClimbWithRarity) {
  // This is a copy, so sorting leaves the order of the shared catalogue as other tests see it.
  std::vector<WeaponRecord> byPrice = WeaponCatalogue::Shared().records();
  std::sort(byPrice.begin(), byPrice.end(), [](auto& a, auto& b) { return shopPrice(a) < shopPrice(b); });
  // Comparing neighbours is enough: if no step goes down, no later weapon is below an earlier one.
  // Equal rarities or levels next to each other pass.
  for (size_t i = 1; i < byPrice.size(); ++i) {
    // Every weapon of a higher rarity costs more than every weapon of a lower one, and the shop
    // unlocks them in price order.
    EXPECT_GE(byPrice[i].rarity, byPrice[i - 1].rarity) << byPrice[i].name << " after " << byPrice[i - 1].name;
    EXPECT_GE(byPrice[i].Level, byPrice[i - 1].Level) << byPrice[i].name << " after " << byPrice[i - 1].name;
  }
  // A first purchase is within reach of the starting 500 Dollars.
  EXPECT_LE(shopPrice(byPrice.front()), 500);
}

// A complete entry that loads without complaint, from which each test changes just the part it is
// about. Id and name are parameters because a catalogue refuses a second entry with either one
// repeated. It has no mounts, which shows that they are optional.
nlohmann::json entry(const std::string& name, int id) {
  return {{"id", id},
          {"name", name},
          {"rarity", 3},
          {"Level", 10},
          {"sprite", "weapons/scar_l"},
          {"PlayerShoot",
           {{"firemode", 0}, {"fireRate", 10}, {"BulletCount", 1}, {"timeBetweenShots", 0.1}, {"damage", 30},
            {"hitForce", 450}, {"range", 120}, {"penetrating_Power", 2}, {"MaxAmmo", 30}, {"Ammotype", 1},
            {"Wound_Category", 2}, {"Caliber_Category", 2}, {"recoil_multiplier", 0.1}, {"reloadTime", 2.5},
            {"reloadTime_Tactical", 2}, {"loadTime", 0.11}, {"WeaponClass", "Assault Rifle"}}}};
}

TEST(CatalogueLoading, ABadEntryIsLoggedByNameAndSkippedTheRestLoad) {
  using nlohmann::json;
  // Each spoil function damages one thing in a valid entry, so the refusal can only come from
  // that. The lambdas capture nothing, which lets them convert to plain function pointers. The
  // mentions text is a part of the log line that must point to the damaged value.
  struct Case {
    const char* what;
    void (*spoil)(json& e);
    const char* mentions;
  } cases[] = {
      {"missing values", [](json& e) { e.erase("PlayerShoot"); }, "PlayerShoot"},
      {"missing one value", [](json& e) { e["PlayerShoot"].erase("reloadTime"); }, "PlayerShoot.reloadTime"},
      {"fire rate of zero", [](json& e) { e["PlayerShoot"]["fireRate"] = 0; }, "PlayerShoot.fireRate"},
      {"text for a number", [](json& e) { e["PlayerShoot"]["damage"] = "lots"; }, "PlayerShoot.damage"},
      {"fraction for a whole number", [](json& e) { e["PlayerShoot"]["MaxAmmo"] = 30.5; }, "PlayerShoot.MaxAmmo"},
      {"fraction for a rarity", [](json& e) { e["rarity"] = 2.5; }, "rarity"},
      {"no penetration", [](json& e) { e["PlayerShoot"]["penetrating_Power"] = 0; }, "penetrating_Power"},
      {"rifle without ammunition", [](json& e) { e["PlayerShoot"]["Ammotype"] = 0; }, "Ammotype"},
      {"negative level", [](json& e) { e["Level"] = -1; }, "Level"},
      {"duplicate id", [](json& e) { e["id"] = 1; }, "id 1"},
      {"duplicate name", [](json& e) { e["name"] = "Good"; }, "name"},
      {"sprite path leaving the folder", [](json& e) { e["sprite"] = "../../etc/passwd"; }, "sprite"},
      {"unknown mount kind", [](json& e) { e["mounts"] = {{"Bayonet", {0.5, 0}}}; }, "Bayonet"},
      {"mount without a position", [](json& e) { e["mounts"] = {{"Optic", {0.5}}}; }, "Optic"},
      {"mount past what a float holds", [](json& e) { e["mounts"] = {{"Muzzle", {1e300, 0}}}; }, "Muzzle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json bad = entry("Broken", 50);
    c.spoil(bad);
    // The bad entry sits between two good ones, so the test sees loading continue past it as well
    // as keep what came before. "Good" has to come first for the duplicate cases: the later entry
    // with id 1 or the same name is the one refused.
    json doc = {{"weapons", {entry("Good", 1), bad, entry("Also", 2)}}};
    eng::log::Capture log;
    WeaponCatalogue cat = WeaponCatalogue::Parse(doc.dump(), "test");
    ASSERT_EQ(cat.records().size(), 2u);
    EXPECT_EQ(cat.records()[0].name, "Good");
    EXPECT_EQ(cat.records()[1].name, "Also");
    ASSERT_EQ(log.countErrors(), 1);
    const std::string& line = log.lines()[0].text;
    // The name is read after spoiling, since the duplicate name case renames the entry. There the
    // log must say that "Good" was skipped, not "Broken".
    EXPECT_NE(line.find("skipped \"" + bad["name"].get<std::string>() + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.mentions), std::string::npos) << line;
  }
}

TEST(CatalogueLoading, AMeleeWeaponNeedsNoAmmunitionAndUnknownFieldsOnlyWarn) {
  nlohmann::json blade = entry("Blade", 7);
  // Fire mode 5 is what makes zero ammunition acceptable: the table above has the same Ammotype of
  // 0 refused for an entry with fire mode 0.
  blade["PlayerShoot"]["firemode"] = 5;
  blade["PlayerShoot"]["MaxAmmo"] = 0;
  blade["PlayerShoot"]["Ammotype"] = 0;
  blade["colour"] = "red";
  // A braced list of pairs that start with a string becomes a JSON object, so this is a "Muzzle"
  // key holding the array [0.6, 0.1].
  blade["mounts"] = {{"Muzzle", {0.6, 0.1}}};
  eng::log::Capture log;
  WeaponCatalogue cat = WeaponCatalogue::Parse(nlohmann::json{{"weapons", {blade}}}.dump(), "test");
  ASSERT_EQ(cat.records().size(), 1u);
  EXPECT_EQ(cat.records()[0].PlayerShoot.firemode, 5);
  ASSERT_TRUE(cat.records()[0].mount("Muzzle"));
  EXPECT_FLOAT_EQ(cat.records()[0].mount("Muzzle")->position.x, 0.6f);
  EXPECT_EQ(log.countErrors(), 0);
  EXPECT_EQ(log.lines().size(), 1u);  // the warning about "colour"
}

// The panels show such a rarity as Common (Rarity.StylesEveryValueAndUnknownOnesAsCommon).
TEST(CatalogueLoading, ARarityOutsideOneToFiveIsKeptWithAWarning) {
  // 0 and 6 are the nearest values outside the range on either side, and -3 covers a negative one
  // further out. The record keeps the number as written, without clamping, so whatever displays it
  // has to handle such values.
  for (int rarity : {0, 6, -3}) {
    nlohmann::json odd = entry("Odd", 9);
    odd["rarity"] = rarity;
    eng::log::Capture log;
    WeaponCatalogue cat = WeaponCatalogue::Parse(nlohmann::json{{"weapons", {entry("Good", 1), odd}}}.dump(), "test");
    ASSERT_EQ(cat.records().size(), 2u) << rarity;
    const game::WeaponRecord* kept = cat.byName("Odd");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->rarity, rarity);
    EXPECT_EQ(log.countErrors(), 0);
    EXPECT_TRUE(log.contains("Weapon catalogue: \"Odd\" has rarity " + std::to_string(rarity) + ", shown as Common"));
  }
}

TEST(CatalogueLoading, AnUnusableFileGivesAnEmptyCatalogue) {
  // In turn: no text, an object cut short, an array at the top, a number where the list belongs,
  // and a list whose elements are not objects. Only a minimum of one error is asked for, as the
  // last text has two bad elements.
  for (const char* text : {"", "{", "[]", "{\"weapons\": 3}", "{\"weapons\": [1, \"x\"]}"}) {
    eng::log::Capture log;
    EXPECT_TRUE(WeaponCatalogue::Parse(text, "test").empty()) << text;
    EXPECT_GE(log.countErrors(), 1) << text;
  }
  eng::log::Capture log;
  EXPECT_TRUE(WeaponCatalogue::Load("data/no_such_file.json").empty());
  EXPECT_EQ(log.countErrors(), 1);
}

TEST(AnimationSets, MatchExactlyAndCaseCounts) {
  // These compare the text, not the pointers. The AKM row shows why the path comes from a table:
  // its folder is AK47, so it cannot be built from the weapon's name.
  EXPECT_STREQ(game::AnimatorControllerFor("Type-20"), "Animations/Type-20/Player_Type-20");
  EXPECT_STREQ(game::AnimatorControllerFor("TYPE-99"), "Animations/TYPE-99/Player_TYPE-99");
  EXPECT_STREQ(game::AnimatorControllerFor("57"), "Animations/57/Player_57");
  EXPECT_STREQ(game::AnimatorControllerFor("AKM"), "Animations/AK47/Player_AKM");
  // Near misses must give null: wrong case, a trailing space, an empty name, and "5", which is
  // only the start of "57".
  for (const char* none : {"TYPE-20", "type-20", "Type-20 ", "", "5", "Unarmed"})
    EXPECT_EQ(game::AnimatorControllerFor(none), nullptr) << '"' << none << '"';
}

// Stands in for a real panel and keeps the last values it was given. A field that stays at its
// default shows that its setter was not called, which is how the test below tells styling alone
// from a full fill.
struct RecordingPanel : game::WeaponPanel {
  std::string label, name, capacity;
  eng::Color labelColour, fill;
  game::WeaponPanelStats stats;
  void setRarityClass(const std::string& l, const eng::Color& c) override { label = l, labelColour = c; }
  void setStatFills(const eng::Color& c) override { fill = c; }
  void setStats(const std::string& n, const game::WeaponPanelStats& s, const std::string& cap) override {
    name = n, stats = s, capacity = cap;
  }
};

TEST(Rarity, StylesEveryValueAndUnknownOnesAsCommon) {
  const eng::Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1}, gold{1, 0.92156863f, 0.015686275f, 1};
  // Only the Common look has a label colour that differs from its fill, white over grey. The last
  // three rows are out of range and must match the first in full.
  struct Case {
    int rarity;
    const char* label;
    eng::Color colour, fill;
  } cases[] = {{1, "Common", white, grey},         {2, "Uncommon", {0, 1, 0, 1}, {0, 1, 0, 1}},
               {3, "Rare", {0, 1, 1, 1}, {0, 1, 1, 1}}, {4, "Epic", {1, 0, 1, 1}, {1, 0, 1, 1}},
               {5, "Iconic/Legendary", gold, gold}, {0, "Common", white, grey},
               {6, "Common", white, grey},          {-3, "Common", white, grey}};
  for (const Case& c : cases) {
    // A new panel for each case, so nothing left from the previous rarity can satisfy a check.
    RecordingPanel p;
    game::Initialize_Stats(p, c.rarity);
    EXPECT_EQ(p.label, c.label) << c.rarity;
    EXPECT_EQ(p.labelColour, c.colour) << c.rarity;
    EXPECT_EQ(p.fill, c.fill) << c.rarity;
    EXPECT_TRUE(p.name.empty());  // styling only
  }
  RecordingPanel p;
  // The longer call fills in name, stats and capacity and must still apply the styling, hence the
  // label check at the end.
  game::Initialize_Stats(p, 3, "SCAR-L", {2, 10, 30, "Assault Rifle", 30});
  EXPECT_EQ(p.name, "SCAR-L");
  EXPECT_EQ(p.capacity, "30");
  EXPECT_EQ(p.stats.WeaponClass, "Assault Rifle");
  EXPECT_EQ(p.label, "Rare");
}

// A weapon template as the weapon builders will register it: an object carrying its Item.
struct CountingProbe : eng::Component {
  // One count shared by all probes, so it has to be set back to zero before each test. It rises
  // only when onCreate runs, which tells a live object from an inert entry.
  static inline int created = 0;
  void onCreate() override { ++created; }
};

// The template registry outlives a single test, so it is cleared both before and after. The engine
// is a member: googletest builds a new fixture for each test, so it exists before SetUp registers
// templates and is still there during TearDown.
class ItemDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Templates::clear();
    CountingProbe::created = 0;
    for (const char* name : {"SCAR-L", "AKM"}) {
      // The record is looked up when the template is built, not when it is registered. Both names
      // must therefore be in the shipped catalogue. Capturing the pointer is enough because it
      // refers to a string literal.
      eng::Templates::add(name, [name] {
        const WeaponRecord* r = WeaponCatalogue::Shared().byName(name);
        eng::Object* o = eng::Object::create(name);
        o->setTag(game::Tags::Weapon);
        o->addComponent<game::Item>(r->id, r->name, r->description, r->sprite, 0);
        o->addComponent<CountingProbe>();
        return o;
      });
    }
  }
  void TearDown() override { eng::Templates::clear(); }
  eng::Engine engine;
};

TEST_F(ItemDatabaseTest, EntriesComeFromRegisteredTemplatesAndStayInert) {
  game::ItemDatabase* db;
  {
    // The scope closes before anything is checked, so the expectations below describe the database
    // after building has finished.
    eng::BuildScope build;
    db = eng::Object::create("Item_Database")->addComponent<game::ItemDatabase>();
  }
  EXPECT_EQ(game::ItemDatabase::instance.get(), db);
  // Two entries, not one for each catalogue weapon: only SCAR-L and AKM have templates here.
  ASSERT_EQ(db->items.size(), 2u);
  EXPECT_EQ(CountingProbe::created, 0);                     // the entries never run
  EXPECT_EQ(game::FindWithTag(game::Tags::Weapon), nullptr);  // nor are they found as weapons

  const int scarId = WeaponCatalogue::Shared().byName("SCAR-L")->id;
  game::Item* scar = db->GetItem(scarId);
  ASSERT_TRUE(scar);
  EXPECT_EQ(scar->name, "SCAR-L");

  // A copy of an entry is a live weapon.
  eng::Object* copy = scar->Instantiate({1, 2, 0}, eng::Quat(1, 0, 0, 0));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getComponent<game::Item>()->id, scarId);
  EXPECT_EQ(CountingProbe::created, 1);
  // The entries carry the same Weapon tag from their template, so finding the copy shows that they
  // stay hidden from the search.
  EXPECT_EQ(game::FindWithTag(game::Tags::Weapon), copy);

  // A catalogue weapon without a template: null and a line; an unknown id: null, silently.
  eng::log::Capture log;
  EXPECT_EQ(db->GetItem(WeaponCatalogue::Shared().byName("M82")->id), nullptr);
  EXPECT_EQ(log.countErrors(), 1);
  EXPECT_EQ(db->GetItem(9999), nullptr);
  EXPECT_EQ(log.countErrors(), 1);

  eng::destroy(db->object());
  // A frame runs between destroying the object and the check, so the test does not rely on the
  // instance being cleared at once.
  engine.frame(1.0 / 60);
  EXPECT_FALSE(game::ItemDatabase::instance);
}

TEST_F(ItemDatabaseTest, AnItemListGivenByTheSceneWinsAndTheFirstOfTwoIdsIsTaken) {
  game::Item *a, *b;
  game::ItemDatabase *db, *empty;
  {
    eng::BuildScope build;
    a = eng::Object::create("a")->addComponent<game::Item>(4, "First", "", "", 0);
    b = eng::Object::create("b")->addComponent<game::Item>(4, "Second", "", "", 0);
    db = eng::Object::create("Item_Database")->addComponent<game::ItemDatabase>();
    // The list is set while the scope is still open, and it must survive the scope closing. The
    // two registered templates would also give a size of 2, so it is GetItem(4) returning a that
    // proves the given list was kept. Both items have id 4, and list order decides between them.
    db->items = {a, b};
    empty = eng::Object::create("Empty")->addComponent<game::ItemDatabase>();
    // Templates are still registered from SetUp, so with no catalogue names to go through the list
    // must stay empty and a lookup gives null.
    empty->catalogue.clear();
  }
  EXPECT_EQ(db->items.size(), 2u);
  EXPECT_EQ(db->GetItem(4), a);
  EXPECT_EQ(empty->GetItem(4), nullptr);
  EXPECT_TRUE(empty->items.empty());
}

}  // namespace
