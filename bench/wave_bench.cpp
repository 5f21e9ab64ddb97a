// The wave level's frame without drawing: 10, 50, 100 and 200 ragdoll zombies in play at once,
// spawned in a row and walking at the soldier, who fires without pause. Each frame (behaviours,
// animation, physics steps, effects) is timed at 60 frames a second, and in the same run a bare
// Box2D world with the same bodies, joints and contacts is stepped as often as the game stepped;
// the table gives both, their averages, 99th percentiles and ratios. A second table counts heap
// allocations per frame in a steady wave at two rates of fire.
//
//   wave_bench [--zombies 10,50,100,200] [--frames N] [--warmup SECONDS] [--rate SHOTS_PER_SECOND]
//              [--alloc-zombies N] [--alloc-rates A,B] [--quick]
#define NF_PERF_COUNT_ALLOCATIONS
#include "../tests/perf/alloc_counter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../tests/perf/bare_twin.h"
#include "../tests/perf/wave_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Series {
  std::vector<double> v;
  double mean() const {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
  }
  double percentile(double p) const {
    if (v.empty()) return 0;
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(s.size() - 1) + 0.5);
    return s[std::min(i, s.size() - 1)];
  }
};

std::vector<int> parseList(const char* s) {
  std::vector<int> out;
  for (const char* p = s; *p;) {
    out.push_back(std::atoi(p));
    const char* c = std::strchr(p, ',');
    if (!c) break;
    p = c + 1;
  }
  return out;
}

struct Options {
  std::vector<int> zombies{10, 50, 100, 200};
  int frames = 600;
  double warmup = 4;
  float rate = 10;
  int allocZombies = 100;
  std::vector<int> allocRates{4, 12};
};

struct FrameRow {
  int zombies = 0;
  int bodies = 0, joints = 0;
  double contacts = 0;
  Series game, bare;
  Series inside;  // Box2D's step inside the game's frame
  double allocsPerFrame = 0;
  int64_t shots = 0, hits = 0;
  int kills = 0, inPlayMin = 1 << 30;
  int steps = 0;
};

FrameRow runFrames(const Options& o, int zombies) {
  perf::WaveConfig cfg;
  cfg.zombies = zombies;
  cfg.shotsPerSecond = o.rate;
  perf::WaveScene scene(cfg);
  perf::BareTwin twin(*scene.world);
  const float dt = scene.engine.time().fixedDeltaTime;
  // One frame of the game, then the twin's sync (untimed) and its steps, each aimed (untimed).
  auto play = [&](double& gameMs, double& bareMs, int& steps, int64_t& allocs, double& insideMs) {
    const uint64_t s0 = scene.world->stepCount();
    perf::AllocationScope a;
    auto t0 = Clock::now();
    scene.frame();
    gameMs = ms(t0, Clock::now());
    allocs = a.count();
    steps = static_cast<int>(scene.world->stepCount() - s0);
    // Box2D's own clock of the game's last step (a frame at 60 fps holds at most one step of 0.02 s).
    insideMs = steps > 0 ? scene.world->box2d().GetProfile().step * steps : 0.0;
    twin.sync();
    bareMs = 0;
    for (int k = 0; k < steps; ++k) {
      twin.aim(dt, steps - k);
      auto t1 = Clock::now();
      twin.step(dt);
      bareMs += ms(t1, Clock::now());
    }
  };
  // The twin plays the warm-up too, so its contacts are as settled as the game's.
  const int warm = static_cast<int>(o.warmup * 60);
  for (int i = 0; i < warm; ++i) {
    double g, b, in;
    int k;
    int64_t n;
    play(g, b, k, n, in);
  }

  FrameRow row;
  row.zombies = zombies;
  row.game.v.reserve(static_cast<size_t>(o.frames));
  row.bare.v.reserve(static_cast<size_t>(o.frames));
  const int64_t shots0 = scene.shots(), hits0 = scene.hits();
  const int kills0 = scene.kills();
  int64_t allocs = 0;
  double contacts = 0;
  for (int f = 0; f < o.frames; ++f) {
    double g = 0, b = 0, in = 0;
    int steps = 0;
    int64_t n = 0;
    play(g, b, steps, n, in);
    allocs += n;
    row.inside.v.push_back(in);
    row.steps += steps;
    row.game.v.push_back(g);
    row.bare.v.push_back(b);
    contacts += twin.touchingContacts();
    row.inPlayMin = std::min(row.inPlayMin, scene.inPlay());
  }
  row.bodies = 0;
  for (b2Body* b = twin.box2d().GetBodyList(); b; b = b->GetNext()) row.bodies += b->IsEnabled();
  row.joints = twin.jointCount();
  row.contacts = contacts / o.frames;
  row.allocsPerFrame = static_cast<double>(allocs) / o.frames;
  row.shots = scene.shots() - shots0;
  row.hits = scene.hits() - hits0;
  row.kills = scene.kills() - kills0;
  return row;
}

struct AllocRow {
  int rate = 0;
  int frames = 0;
  int64_t shots = 0, hits = 0;
  int kills = 0;
  int64_t inTrigger = 0;  // allocations of the shots and hits themselves
  int64_t inFrame = 0;    // allocations of the engine's frames
  int worstFrame = 0;
};

AllocRow runAllocations(const Options& o, int rate) {
  perf::WaveConfig cfg;
  cfg.zombies = o.allocZombies;
  cfg.shotsPerSecond = static_cast<float>(rate);
  perf::WaveScene scene(cfg);
  const int warm = static_cast<int>(o.warmup * 60);
  for (int i = 0; i < warm; ++i) scene.frame();
  AllocRow row;
  row.rate = rate;
  row.frames = o.frames;
  const int64_t shots0 = scene.shots(), hits0 = scene.hits();
  const int kills0 = scene.kills();
  for (int f = 0; f < o.frames; ++f) {
    perf::AllocationScope a;
    scene.frame();
    const int64_t n = a.count();
    row.inFrame += n;
    row.worstFrame = std::max(row.worstFrame, static_cast<int>(n));
  }
  row.shots = scene.shots() - shots0;
  row.hits = scene.hits() - hits0;
  row.kills = scene.kills() - kills0;
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (!std::strcmp(argv[i], "--quick")) {
      o.zombies = {10, 50};
      o.frames = 120;
      o.warmup = 1;
      o.allocZombies = 10;
    } else if (more && !std::strcmp(argv[i], "--zombies")) {
      o.zombies = parseList(argv[++i]);
    } else if (more && !std::strcmp(argv[i], "--frames")) {
      o.frames = std::max(1, std::atoi(argv[++i]));
    } else if (more && !std::strcmp(argv[i], "--warmup")) {
      o.warmup = std::max(0.0, std::atof(argv[++i]));
    } else if (more && !std::strcmp(argv[i], "--rate")) {
      o.rate = static_cast<float>(std::atof(argv[++i]));
    } else if (more && !std::strcmp(argv[i], "--alloc-zombies")) {
      o.allocZombies = std::max(1, std::atoi(argv[++i]));
    } else if (more && !std::strcmp(argv[i], "--alloc-rates")) {
      o.allocRates = parseList(argv[++i]);
    } else {
      std::fprintf(stderr, "wave_bench: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  eng::log::setEcho(false);

  std::printf("wave_bench: %u cores, %d frames at 60 fps after %.1f s of play, %.0f shots/s, no drawing\n",
              std::thread::hardware_concurrency(), o.frames, o.warmup, o.rate);
  std::printf("%8s %7s %7s %9s | %10s %10s | %10s %10s | %8s %8s | %10s | %7s %6s %6s\n", "zombies", "bodies",
              "joints", "touching", "game avg", "game p99", "box2d avg", "box2d p99", "avg x", "p99 x", "in game",
              "alloc/f", "hits", "kills");
  std::vector<FrameRow> rows;
  for (int n : o.zombies) {
    FrameRow r = runFrames(o, n);
    const double ga = r.game.mean(), gp = r.game.percentile(0.99);
    const double ba = r.bare.mean(), bp = r.bare.percentile(0.99);
    std::printf("%8d %7d %7d %9.0f | %7.3f ms %7.3f ms | %7.3f ms %7.3f ms | %8.2f %8.2f | %7.3f ms | %7.1f %6lld %6d\n",
                n, r.bodies, r.joints, r.contacts, ga, gp, ba, bp, ba > 0 ? ga / ba : 0, bp > 0 ? gp / bp : 0,
                r.inside.mean(), r.allocsPerFrame, static_cast<long long>(r.hits), r.kills);
    std::fflush(stdout);
    rows.push_back(std::move(r));
  }
  auto ratioOf = [&](int n) {
    for (auto& r : rows)
      if (r.zombies == n) return r.bare.mean() > 0 ? r.game.mean() / r.bare.mean() : 0.0;
    return -1.0;
  };
  const double r100 = ratioOf(100), r200 = ratioOf(200);
  if (r100 >= 0) std::printf("ratio with 100 zombies: %.2f (target at most 1.50)\n", r100);
  if (r100 >= 0 && r200 >= 0)
    std::printf("ratio with 200 zombies: %.2f (target no worse than with 100: %s)\n", r200,
                r200 <= r100 * 1.05 ? "met" : "missed");

  std::printf("\nallocations, %d zombies, %d frames of a steady wave after %.1f s\n", o.allocZombies, o.frames,
              o.warmup);
  std::printf("%10s %8s %8s %6s | %12s %12s %10s\n", "shots/s", "shots", "hits", "kills", "per frame", "per hit",
              "worst frame");
  for (int rate : o.allocRates) {
    AllocRow r = runAllocations(o, rate);
    std::printf("%10d %8lld %8lld %6d | %12.2f %12.2f %10d\n", r.rate, static_cast<long long>(r.shots),
                static_cast<long long>(r.hits), r.kills, static_cast<double>(r.inFrame) / r.frames,
                r.hits > 0 ? static_cast<double>(r.inFrame) / static_cast<double>(r.hits) : 0.0, r.worstFrame);
    std::fflush(stdout);
  }
  return 0;
}
