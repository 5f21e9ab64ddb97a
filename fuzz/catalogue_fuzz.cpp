// libFuzzer target for the weapon catalogue (JSON): any document must load without a crash or an
// exception, and whatever loads is a catalogue the game can use: ids and names unique and found
// again by their look-ups, every number finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/WeaponCatalogue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::setEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const game::WeaponCatalogue cat = game::WeaponCatalogue::Parse(json, "fuzz");
  std::set<int> ids;
  std::set<std::string_view> names;
  for (const game::WeaponRecord& r : cat.records()) {
    if (!ids.insert(r.id).second || !names.insert(r.name).second || r.name.empty()) std::abort();
    if (cat.byId(r.id) != &r || cat.byName(r.name) != &r) std::abort();
    const game::PlayerShootValues& v = r.PlayerShoot;
    for (float f : {v.fireRate, v.timeBetweenShots, v.damage, v.hitForce, v.range, v.recoil_multiplier, v.reloadTime,
                    v.reloadTime_Tactical, v.loadTime})
      if (!std::isfinite(f)) std::abort();
    for (const game::MountPoint& m : r.mounts)
      if (!std::isfinite(m.position.x) || !std::isfinite(m.position.y)) std::abort();
  }
  return 0;
}
