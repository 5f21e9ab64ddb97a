// --stats PATH: one CSV line at every wave start and one when the run ends, for endurance runs
// (tools/endurance). It only reads the game: the wave manager's number tells a wave start, and the
// pools are counted where they hang.
//
// Columns: time (game seconds), wave, rss_kib (resident memory, -1 without /proc), live_objects,
// pooled_objects (inactive copies the pools hold, ready to hand out), scene, start ("enter": the
// wave level was entered, "next": the next wave on the same level, "end": the end of the run),
// wave_bodies (live objects inside the zombie bodies the wave's pool made up front; a wave has one
// more body than the last, so live_objects - wave_bodies is what should stay level).
#include <cstdio>
#include <memory>
#include <string>

#include "app/frontend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/arsenal/Object_Pooler_Drops.h"
#include "game/core/Roster.h"
#include "game/weapons/ObjectPool.h"
#include "game/zombies/EnemyManager.h"
#include "game/zombies/ObjectPooler.h"

#if defined(__unix__)
#include <unistd.h>
#endif

namespace app {
namespace {

// Resident memory in KiB from /proc/self/statm (its second field, in pages); -1 where there is none.
long residentKiB() {
#if defined(__unix__)
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long size = 0, resident = 0;
  const int got = std::fscanf(f, "%ld %ld", &size, &resident);
  std::fclose(f);
  const long page = sysconf(_SC_PAGESIZE);
  if (got != 2 || page <= 0) return -1;
  return resident * (page / 1024);
#else
  return -1;
#endif
}

// Objects in a subtree, the root included.
long subtreeSize(const eng::Object* o) {
  long n = 1;
  for (const eng::Object* c : o->children()) n += subtreeSize(c);
  return n;
}

template <class List>
long inactiveIn(const List& refs) {
  long n = 0;
  for (const auto& r : refs)
    if (const eng::Object* o = r.get(); o && !o->activeInHierarchy()) ++n;
  return n;
}

struct Counts {
  long pooled = 0;
  long waveBodies = 0;
};

// Every pool of the game, wherever it hangs, active or not.
Counts countPools(const eng::Engine& engine) {
  Counts out;
  for (const auto& obj : engine.objects()) {
    if (!obj || !obj->isAlive()) continue;
    for (const auto& c : obj->components()) {
      if (!c) continue;
      if (auto* p = dynamic_cast<const game::ObjectPool*>(c.get())) {
        out.pooled += inactiveIn(p->pooledObjects);
      } else if (auto* z = dynamic_cast<const game::ObjectPooler*>(c.get())) {
        out.pooled += inactiveIn(z->pooledObjects);
        for (const auto& r : z->pooledObjects)
          if (const eng::Object* body = r.get()) out.waveBodies += subtreeSize(body);
      } else if (auto* d = dynamic_cast<const game::Object_Pooler_Drops*>(c.get())) {
        out.pooled += inactiveIn(d->pooledObjects);
      }
    }
  }
  return out;
}

class StatsWriter {
 public:
  StatsWriter(eng::Engine& engine, std::FILE* out) : engine_(engine), out_(out) {
    std::fprintf(out_, "time,wave,rss_kib,live_objects,pooled_objects,scene,start,wave_bodies\n");
    std::fflush(out_);
  }
  ~StatsWriter() {
    if (out_) std::fclose(out_);
  }
  StatsWriter(const StatsWriter&) = delete;
  StatsWriter& operator=(const StatsWriter&) = delete;

  // Before each frame: the previous frame's destruction has run, so the counts are settled.
  void watch() {
    auto* em = game::FindWithTag<game::EnemyManager>(game::Tags::Enemy_Manager);
    if (!em) return;
    lastWave_ = em->Wave_number;
    // The manager numbers its first wave on its first frame; until then there is nothing to count.
    if (em->Wave_number < 1) return;
    const bool entered = manager_.get() != em;
    if (!entered && em->Wave_number == wave_) return;
    manager_ = em;
    wave_ = em->Wave_number;
    write(wave_, entered ? "enter" : "next");
  }

  void finish() { write(lastWave_, "end"); }

 private:
  void write(int wave, const char* start) {
    const Counts c = countPools(engine_);
    std::fprintf(out_, "%.3f,%d,%ld,%zu,%ld,%s,%s,%ld\n", engine_.time().time, wave, residentKiB(),
                 engine_.liveObjectCount(), c.pooled, eng::activeScene().name().c_str(), start, c.waveBodies);
    std::fflush(out_);
  }

  eng::Engine& engine_;
  std::FILE* out_;
  eng::Ref<game::EnemyManager> manager_;
  int wave_ = 0;
  int lastWave_ = 0;
};

}  // namespace

void installStats(Frontend& fe) {
  if (!fe.engine || !fe.options || fe.options->statsPath.empty()) return;
  std::FILE* out = std::fopen(fe.options->statsPath.c_str(), "w");
  if (!out) {
    eng::log::error("Cannot write the stats to " + fe.options->statsPath);
    return;
  }
  auto stats = std::make_shared<StatsWriter>(*fe.engine, out);
  fe.beforeFrame.push_back([stats] { stats->watch(); });
  fe.onStop.push_back([stats] { stats->finish(); });
}

}  // namespace app
