/*
 * Turns the weapon JSON into a list of checked records and finds them by id or name. Shared calls
 * Load on first use, Load reads the text, and Parse runs each object entry through a Fields
 * checker that readShoot and readMounts report their failures into. An entry joins records_ only
 * if that checker is still ok at the end, so lookups never meet a half-read weapon. Errors drop an
 * entry or the whole document, while warnings leave the weapon in.
 */
#include "game/core/WeaponCatalogue.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/JsonFields.h"

namespace game {
namespace {

using nlohmann::json;
using json_fields::Fields;
using json_fields::validSpritePath;

// These two sets serve only the unknown-field warnings. A new field has to be added here as well
// as read below, or each weapon using it is logged as having an unknown field.
const std::set<std::string> kRecordFields = {"id", "name", "description", "rarity", "Level", "sprite", "PlayerShoot", "mounts"};
const std::set<std::string> kShootFields = {
    "firemode", "fireRate",     "BulletCount",      "timeBetweenShots", "damage",      "hitForce",
    "range",    "penetrating_Power", "MaxAmmo",     "Ammotype",         "Wound_Category", "Caliber_Category",
    "recoil_multiplier", "reloadTime", "reloadTime_Tactical", "loadTime", "WeaponClass"};

// Fills s through its own checker, whose error is passed to outer so that the whole entry is
// skipped. On failure s may be partly written, which does no harm because the caller drops the
// record.
void readShoot(const json& j, PlayerShootValues& s, Fields& outer, const std::string& who) {
  Fields f(j, "PlayerShoot.");
  f.integer("firemode", s.firemode, 0, 5);
  f.number("fireRate", s.fireRate, 0, 100, true);
  f.integer("BulletCount", s.BulletCount, 1, 100);
  f.number("timeBetweenShots", s.timeBetweenShots, 0, 10);
  f.number("damage", s.damage, 0, 100000);
  f.number("hitForce", s.hitForce, 0, 100000);
  f.number("range", s.range, 0, 10000, true);
  f.integer("penetrating_Power", s.penetrating_Power, 1, 64);
  // firemode has to be read before this line, since it sets the lower bounds below: with firemode
  // 5 a MaxAmmo of 0 passes, with firemode 1 it fails.
  bool melee = s.firemode == 5;
  // A blade has no magazine and no ammunition kind; everything else needs both.
  f.integer("MaxAmmo", s.MaxAmmo, melee ? 0 : 1, 1000);
  f.integer("Ammotype", s.Ammotype, melee ? 0 : 1, 3);
  f.integer("Wound_Category", s.Wound_Category, 1, 3);
  f.integer("Caliber_Category", s.Caliber_Category, 1, 4);
  f.number("recoil_multiplier", s.recoil_multiplier, 0, 10);
  f.number("reloadTime", s.reloadTime, 0, 30);
  f.number("reloadTime_Tactical", s.reloadTime_Tactical, 0, 30);
  f.number("loadTime", s.loadTime, 0, 10);
  f.text("WeaponClass", s.WeaponClass);
  if (!f.ok()) return outer.fail(f.error());
  // Reached only when the known fields passed, so a rejected weapon logs its error without these
  // warnings.
  for (auto& [key, v] : j.items())
    if (!kShootFields.count(key)) eng::log::warn("Weapon catalogue: \"" + who + "\" has an unknown field PlayerShoot." + key);
}

// A JSON object holds each key once, so a weapon gets at most one mount of a kind. The first bad
// entry ends the loop and fails the weapon.
void readMounts(const json& j, std::vector<MountPoint>& out, Fields& outer) {
  if (!j.is_object()) return outer.fail("mounts must be an object of kind: [x, y]");
  for (auto& [kind, v] : j.items()) {
    bool known = false;
    // The match is exact, including case: "optic" is refused where "Optic" passes.
    for (std::string_view k : WeaponCatalogue::MountKinds) known |= kind == k;
    if (!known) return outer.fail("mounts." + kind + " is not an attachment kind");
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
        !std::isfinite(v[0].get<float>()) || !std::isfinite(v[1].get<float>()))  // 1e300 is finite, not as a float
      return outer.fail("mounts." + kind + " must be [x, y]");
    out.push_back({kind, {v[0].get<float>(), v[1].get<float>()}});
  }
}

}  // namespace

// The pointer leads into this record's own vector and is valid only while the record stays in
// place with its mounts unchanged.
const MountPoint* WeaponRecord::mount(std::string_view kind) const {
  for (const MountPoint& m : mounts)
    if (m.kind == kind) return &m;
  return nullptr;
}

WeaponCatalogue WeaponCatalogue::Parse(std::string_view text, std::string_view source) {
  WeaponCatalogue cat;
  const std::string src(source);
  // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
  // turns into an empty catalogue.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("weapons") || !doc["weapons"].is_array()) {
    eng::log::error("Weapon catalogue " + src + " is unusable: expected {\"weapons\": [...]}");
    return cat;
  }
  std::set<int> ids;
  std::set<std::string> names;
  int index = 0;
  for (const json& entry : doc["weapons"]) {
    ++index;
    // Log lines call the entry by its position, counted from 1, until a non-empty name is found:
    // the third entry is "#3".
    std::string who = "#" + std::to_string(index);
    if (!entry.is_object()) {
      eng::log::error("Weapon catalogue: skipped entry " + who + ": not an object");
      continue;
    }
    if (auto n = entry.find("name"); n != entry.end() && n->is_string() && !n->get<std::string>().empty())
      who = n->get<std::string>();

    WeaponRecord r;
    Fields f(entry, "");
    f.integer("id", r.id, 0, std::numeric_limits<int>::max());
    f.text("name", r.name);
    f.text("description", r.description, false);
    // Any whole rarity is kept: one outside 1 to 5 is shown as Common (the panels' rule).
    f.integer("rarity", r.rarity, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    f.integer("Level", r.Level, 0, 1000);
    f.text("sprite", r.sprite);
    if (f.ok() && !validSpritePath(r.sprite)) f.fail("sprite must be lower-case words joined by '/'");
    // Looked up as optional, yet required: a missing PlayerShoot gives a null pointer and fails
    // just like one that is not an object. Mounts, below, may really be absent.
    if (const json* shoot = f.findOptional("PlayerShoot"); !shoot || !shoot->is_object())
      f.fail("PlayerShoot must be an object");
    else if (f.ok())
      readShoot(*shoot, r.PlayerShoot, f, who);
    if (const json* mounts = f.findOptional("mounts"); mounts && f.ok()) readMounts(*mounts, r.mounts, f);
    // ids and names hold accepted weapons only, so of two entries with one id the first valid one
    // wins, and a skipped entry does not reserve its id or name.
    if (f.ok() && ids.count(r.id)) f.fail("id " + std::to_string(r.id) + " is already taken");
    if (f.ok() && names.count(r.name)) f.fail("the name is already taken");
    if (!f.ok()) {
      eng::log::error("Weapon catalogue: skipped \"" + who + "\": " + f.error());
      continue;
    }
    if (r.rarity < 1 || r.rarity > 5)
      eng::log::warn("Weapon catalogue: \"" + who + "\" has rarity " + std::to_string(r.rarity) + ", shown as Common");
    for (auto& [key, v] : entry.items())
      if (!kRecordFields.count(key)) eng::log::warn("Weapon catalogue: \"" + who + "\" has an unknown field " + key);
    ids.insert(r.id);
    // Copied before the move below, which may leave r.name empty.
    names.insert(r.name);
    cat.records_.push_back(std::move(r));
  }
  return cat;
}

WeaponCatalogue WeaponCatalogue::Load(const std::string& relativePath) {
  std::string text;
  if (!eng::Resources::readText(relativePath, text)) {
    eng::log::error("Weapon catalogue " + relativePath + " could not be read");
    return {};
  }
  return Parse(text, relativePath);
}

// The static is built on the first call and kept for the rest of the run, so a failed load stays
// an empty catalogue and is not tried again.
const WeaponCatalogue& WeaponCatalogue::Shared() {
  static const WeaponCatalogue shared = Load();
  return shared;
}

// Parse keeps ids and names unique, so the first match here and in byName is the only one. Both
// return pointers into records_, which must not outlive the catalogue.
const WeaponRecord* WeaponCatalogue::byId(int id) const {
  for (const WeaponRecord& r : records_)
    if (r.id == id) return &r;
  return nullptr;
}

const WeaponRecord* WeaponCatalogue::byName(std::string_view name) const {
  for (const WeaponRecord& r : records_)
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace game
