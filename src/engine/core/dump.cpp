/*
 * Walks the engine's objects and turns the living ones into JSON, with their placement, component
 * names and extra state, beside the time, frame and active scene. writeDump puts that text in a
 * file and returns false after logging if the file cannot be opened.
 */
#include "engine/core/dump.h"

#include <fstream>

#include "engine/core/core.h"

namespace eng {

nlohmann::json dumpScene(Engine& engine) {
  nlohmann::json objs = nlohmann::json::array();
  for (auto& up : engine.objects()) {
    Object* o = up.get();
    // Destroyed objects stay in the engine's list until its next flush, so they are skipped here,
    // as are dead components below.
    if (!o->isAlive()) continue;
    const Transform& t = o->transform();
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    nlohmann::json j;
    j["path"] = o->path();
    j["tag"] = o->tag();
    j["layer"] = o->layer();
    j["layerName"] = engine.layerName(o->layer());
    j["active"] = o->activeInHierarchy();
    j["activeSelf"] = o->activeSelf();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = t.angle();
    j["scale"] = {s.x, s.y, s.z};
    nlohmann::json comps = nlohmann::json::array();
    nlohmann::json state = nlohmann::json::object();
    for (auto& c : o->components()) {
      if (!c->isAlive()) continue;
      comps.push_back(c->typeName());
      std::vector<std::pair<std::string, std::string>> kv;
      c->dumpState(kv);
      // All components of an object share one state map: if two report the same key, the later
      // component's value replaces the earlier one.
      for (auto& [k, v] : kv) state[k] = v;
    }
    j["components"] = comps;
    if (!state.empty()) j["state"] = state;
    objs.push_back(std::move(j));
  }
  nlohmann::json root;
  root["time"] = engine.time().time;
  root["frame"] = engine.time().frameCount;
  root["scene"] = engine.scenes().active().name();
  root["objects"] = std::move(objs);
  return root;
}

bool writeDump(Engine& engine, const std::string& path) {
  std::ofstream out(path);
  if (!out) {
    log::error("Cannot write the dump to " + path);
    return false;
  }
  out << dumpScene(engine).dump(1) << "\n";
  return static_cast<bool>(out);
}

}  // namespace eng
