// The game's own frame over a long play: the built-in player plays from the title menu (waves,
// trips to the base, deaths and retries) with nothing drawn, and every frame's simulation
// (behaviours, animation, physics steps, effects, interface) is timed. Target: no frame over
// 16.7 ms, one frame at 60 frames a second. Beside it, the same frames' time in Box2D and the
// most contacts the world held. A frame that changes the scene (the old one destroyed, the new one
// built, started and laid out) is a cut to another picture, not a step of play: it is counted and
// timed on its own line, and the target is read on the others.
//
//   autoplay_bench [--seconds S] [--seeds 7,13]
// Box2D's own profile and contact count of the engine's world are read here.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/perf/autoplay_game.h"
#include "../tests/perf/series.h"
#include "engine/core/core.h"
#include "engine/physics/physics_box2d.h"
#include "engine/physics/physics_world.h"
#include "engine/prefs/prefs.h"
#include "game/autoplay/Autoplay.h"

namespace {

using perf::Clock;
using perf::ms;
using perf::Series;

struct Run {
  Series frame, box2d;
  Series loads;  // frames that changed the scene, kept out of `frame`
  int over = 0;  // frames of play over 16.7 ms
  int mostContacts = 0;
  double worstAt = 0;
  std::string summary;
};

Run play(unsigned long long seed, double seconds) {
  eng::Prefs::reset();
  eng::Engine engine;
  perf::prepareAutoplayGame(engine, seed);
  engine.scenes().loadNow(0);
  game::Autoplay player(engine);
  auto& world = engine.subsystem<eng::PhysicsWorld>();
  Run r;
  r.frame.v.reserve(static_cast<size_t>(seconds * 60) + 1);
  double worst = 0;
  while (engine.time().time < seconds) {
    player.step();
    const uint64_t steps = world.stepCount();
    const int scene = engine.scenes().active().id();
    const auto t0 = Clock::now();
    engine.frame(1.0 / 60);
    const double t = ms(t0, Clock::now());
    if (engine.scenes().active().id() != scene) {
      r.loads.v.push_back(t);
      continue;
    }
    r.frame.v.push_back(t);
    r.box2d.v.push_back(world.stepCount() != steps ? eng::box2d(world).GetProfile().step : 0.0);
    r.over += t > 1000.0 / 60;
    r.mostContacts = std::max(r.mostContacts, eng::box2d(world).GetContactCount());
    if (t > worst) {
      worst = t;
      r.worstAt = engine.time().time;
    }
  }
  r.summary = player.summary();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 600;
  std::vector<unsigned long long> seeds{7, 13};
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
      seconds = std::max(1.0, std::atof(argv[++i]));
    } else if (!std::strcmp(argv[i], "--seeds") && i + 1 < argc) {
      seeds.clear();
      for (const char* p = argv[++i]; *p;) {
        seeds.push_back(std::strtoull(p, nullptr, 10));
        const char* c = std::strchr(p, ',');
        if (!c) break;
        p = c + 1;
      }
    } else {
      std::fprintf(stderr, "autoplay_bench: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  eng::log::setEcho(false);
  std::printf("autoplay_bench: the built-in player, %.0f s of game time a seed, nothing drawn\n", seconds);
  std::printf("%6s %8s | %9s %9s %9s %8s | %12s %12s | %9s | %6s %9s %9s | %s\n", "seed", "frames", "mean ms",
              "p99 ms", "worst ms", "> 16.7", "box2d mean", "box2d worst", "contacts", "loads", "load mean", "load worst",
              "play");
  int overAll = 0;
  for (unsigned long long seed : seeds) {
    Run r = play(seed, seconds);
    overAll += r.over;
    std::printf("%6llu %8zu | %9.3f %9.3f %9.3f %8d | %9.3f ms %9.3f ms | %9d | %6zu %9.3f %9.3f | %s (worst at %.1f s)\n",
                seed, r.frame.v.size(), r.frame.mean(), r.frame.percentile(0.99), r.frame.percentile(1.0), r.over,
                r.box2d.mean(), r.box2d.percentile(1.0), r.mostContacts, r.loads.v.size(),
                r.loads.mean(), r.loads.worst(),
                r.summary.c_str(), r.worstAt);
    std::fflush(stdout);
  }
  std::printf("frames of play over 16.7 ms of simulation: %d (target: none; scene changes apart)\n", overAll);
  return 0;
}
