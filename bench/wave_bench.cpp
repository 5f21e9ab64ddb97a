// The wave level's frame without drawing: 10, 50, 100 and 200 ragdoll zombies in play at once,
// spawned in a row and walking at the soldier, who fires without pause. Each frame (behaviours,
// animation, physics steps, effects) is timed at 60 frames a second against the plain world: a
// lean Box2D program of as many walking ragdolls of eleven single-fixture limbs on hinges
// (tests/perf/plain_ragdolls.h), stepped as often as the game stepped, with the same step and
// iterations, interleaved frame by frame with the game. The table gives for each the mean (the
// median of the means of five blocks of frames), the 99th percentile and the worst frame, and the
// contacts each world holds; the ratio is the game's frame over the plain world's steps. The twin
// (below) is an extra line. A second table counts heap allocations per frame in a steady wave at
// two rates of fire.
//
// The stage is the wave level's parts on a road long enough for the row, with the real soldier and
// his weapon (--stage road, the default); the wave level itself, whose 64 m street packs a long row
// into a heap (--stage level); or a bare street with a stand-in soldier whose shots are plain rays
// (--stage street).
//
// The twin starts each of its steps from the game's own state before the matching step (every
// body's place, velocity and sleep, recorded by the physics world's beforeStep hook), so it solves
// what the game's Box2D solved (--twin start, the default). With --twin aimed it is only steered
// along the game's results, which is smoother and cheaper than the game's own drive of the limbs.
//
//   wave_bench [--stage road|level|street] [--zombies 10,50,100,200] [--frames N] [--warmup SECONDS]
//              [--rate SHOTS_PER_SECOND] [--weapon NAME] [--alloc-zombies N] [--alloc-rates A,B]
//              [--quick] [--trace-allocations] [--profile] [--twin start|aimed] [--no-twin]
#define NF_PERF_COUNT_ALLOCATIONS
#include "../tests/perf/alloc_counter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../tests/perf/bare_twin.h"
#include "../tests/perf/plain_ragdolls.h"
#include "../tests/perf/series.h"
#include "../tests/perf/wave_scene.h"
#include "game/zombies/CopyAnim.h"

namespace {

using perf::Clock;
using perf::ms;
using perf::Series;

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
  perf::Stage stage = perf::Stage::LongRoad;
  std::string weapon = "SCAR-L";
  std::vector<int> zombies{10, 50, 100, 200};
  int frames = 600;
  double warmup = 4;
  float rate = 10;
  int allocZombies = 100;
  std::vector<int> allocRates{4, 12};
  bool traceAllocations = false;
  bool profile = false;  // Box2D's own clocks of both worlds, part by part
  bool aimTwin = false;  // the twin follows the game's results instead of starting from its state
  bool twin = true;      // --no-twin leaves the twin out (for profiling the game's frame alone)
};

// Box2D's profile summed over steps.
struct StepProfile {
  double step = 0, collide = 0, solve = 0, solveInit = 0, solveVelocity = 0, solvePosition = 0, broadphase = 0,
         solveTOI = 0;
  int steps = 0;
  void add(const b2Profile& p) {
    step += p.step;
    collide += p.collide;
    solve += p.solve;
    solveInit += p.solveInit;
    solveVelocity += p.solveVelocity;
    solvePosition += p.solvePosition;
    broadphase += p.broadphase;
    solveTOI += p.solveTOI;
    ++steps;
  }
  void print(const char* who) const {
    const double n = std::max(steps, 1);
    std::printf("  %-6s step %.3f | collide %.3f solve %.3f (init %.3f velocity %.3f position %.3f) broadphase %.3f toi %.3f ms\n",
                who, step / n, collide / n, solve / n, solveInit / n, solveVelocity / n, solvePosition / n, broadphase / n,
                solveTOI / n);
  }
};

// Where the allocations of steady frames come from (--trace-allocations): each allocation's call
// stack is kept in a fixed buffer (the trace may not allocate), and those of steady frames are
// tallied when the frame is over.
namespace trace {
constexpr int kDepth = 14;
constexpr size_t kPerFrame = 4096;
using Stack = std::array<void*, kDepth>;
std::vector<Stack> frame;  // reserved up front
size_t used = 0;
std::map<Stack, int64_t> tally;

void record(std::size_t) {
  if (used >= kPerFrame) return;
  Stack& s = frame[used++];
  s.fill(nullptr);
  backtrace(s.data(), kDepth);
}

void begin() {
  if (frame.empty()) {
    frame.resize(kPerFrame);
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder now, not inside a traced allocation
  }
  used = 0;
  perf::setAllocationTrace(record);
}

void end(bool keep) {
  perf::setAllocationTrace(nullptr);
  if (keep)
    for (size_t i = 0; i < used; ++i) ++tally[frame[i]];
  used = 0;
}

std::string name(void* at) {
  Dl_info info;
  if (!dladdr(at, &info) || !info.dli_sname) return "?";
  int status = 0;
  char* d = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : info.dli_sname;
  std::free(d);
  if (s.size() > 110) s = s.substr(0, 107) + "...";
  return s;
}

// The tally by the innermost frames that are not the allocator's own.
void print(int frames) {
  std::map<std::string, int64_t> byPlace;
  for (const auto& [stack, n] : tally) {
    std::string where;
    int shown = 0;
    for (int i = 0; i < kDepth && stack[i] && shown < 4; ++i) {
      std::string f = name(stack[i]);
      if (f.rfind("perf::detail", 0) == 0 || f.rfind("operator new", 0) == 0 || f.rfind("std::", 0) == 0 ||
          f.rfind("__gnu_cxx", 0) == 0 || f == "?" || f.rfind("trace::", 0) == 0)
        continue;
      where += (shown ? " <- " : "") + f;
      ++shown;
    }
    byPlace[where] += n;
  }
  std::vector<std::pair<int64_t, std::string>> rows;
  for (auto& [w, n] : byPlace) rows.emplace_back(n, w);
  std::sort(rows.rbegin(), rows.rend());
  std::printf("  allocations of steady frames by place (per frame):\n");
  for (size_t i = 0; i < rows.size() && i < 25; ++i)
    std::printf("  %9.3f  %s\n", static_cast<double>(rows[i].first) / frames, rows[i].second.c_str());
  tally.clear();
}
}  // namespace trace

struct FrameRow {
  int zombies = 0;
  int bodies = 0, joints = 0;
  double contacts = 0;
  double gameContacts = 0, gameTouching = 0;  // the game's Box2D world, per frame
  int gameBodies = 0, gameJoints = 0;
  int plainBodies = 0, plainJoints = 0;
  double plainContacts = 0, plainTouching = 0;
  float plainHeight = 0, plainSpeed = 0;
  Series plain;  // the plain world's steps in the same frames
  Series game, bare;
  Series inside;  // Box2D's step inside the game's frame
  double allocsPerFrame = 0;
  int64_t shots = 0, hits = 0;
  int kills = 0, inPlayMin = 1 << 30;
  int steps = 0;
};

perf::WaveConfig configFor(const Options& o, int zombies, float rate) {
  perf::WaveConfig cfg;
  cfg.stage = o.stage;
  cfg.weapon = o.weapon;
  cfg.zombies = zombies;
  cfg.shotsPerSecond = rate;
  return cfg;
}

FrameRow runFrames(const Options& o, int zombies) {
  const perf::WaveConfig cfg = configFor(o, zombies, o.rate);
  perf::WaveScene scene(cfg);
  perf::PlainRagdolls plain(zombies, cfg.firstX, cfg.spacing, cfg.seed, game::CopyAnim::kMaxTurn * eng::kDeg2Rad);
  perf::BareTwin twin(*scene.world);
  if (!o.aimTwin && o.twin) twin.recordStarts();
  const float dt = scene.engine.time().fixedDeltaTime;
  StepProfile gameProfile, twinProfile, plainProfile;
  bool measuring = false;
  // One frame of the game, then the twin's sync (untimed) and its steps, each aimed (untimed).
  auto play = [&](double& gameMs, double& bareMs, int& steps, int64_t& allocs, double& insideMs, double& plainMs) {
    const uint64_t s0 = scene.world->stepCount();
    perf::AllocationScope a;
    auto t0 = Clock::now();
    scene.frame();
    gameMs = ms(t0, Clock::now());
    allocs = a.count();
    steps = static_cast<int>(scene.world->stepCount() - s0);
    // Box2D's own clock of the game's last step (a frame at 60 fps holds at most one step of 0.02 s).
    insideMs = steps > 0 ? eng::box2d(*scene.world).GetProfile().step * steps : 0.0;
    if (steps > 0 && measuring) gameProfile.add(eng::box2d(*scene.world).GetProfile());
    bareMs = 0;
    if (o.twin) twin.sync();
    for (int k = 0; o.twin && k < steps; ++k) {
      if (o.aimTwin) {
        twin.aim(dt, steps - k);
      } else {
        twin.start(k);
      }
      auto t1 = Clock::now();
      twin.step(dt);
      bareMs += ms(t1, Clock::now());
      if (measuring) twinProfile.add(twin.box2d().GetProfile());
    }
    twin.clearStarts();
    // The plain world, as often as the game stepped.
    plainMs = 0;
    for (int k = 0; k < steps; ++k) {
      auto t1 = Clock::now();
      plain.step(dt, scene.world->velocityIterations, scene.world->positionIterations);
      plainMs += ms(t1, Clock::now());
      if (measuring) plainProfile.add(plain.box2d().GetProfile());
    }
  };
  // The twin plays the warm-up too, so its contacts are as settled as the game's.
  const int warm = static_cast<int>(o.warmup * 60);
  for (int i = 0; i < warm; ++i) {
    double g, b, in, pl;
    int k;
    int64_t n;
    play(g, b, k, n, in, pl);
  }

  FrameRow row;
  row.zombies = zombies;
  row.game.v.reserve(static_cast<size_t>(o.frames));
  row.bare.v.reserve(static_cast<size_t>(o.frames));
  const int64_t shots0 = scene.shots(), hits0 = scene.hits();
  const int kills0 = scene.kills();
  int64_t allocs = 0;
  double contacts = 0;
  measuring = true;
  for (int f = 0; f < o.frames; ++f) {
    double g = 0, b = 0, in = 0, pl = 0;
    int steps = 0;
    int64_t n = 0;
    play(g, b, steps, n, in, pl);
    row.plain.v.push_back(pl);
    row.plainContacts += plain.contacts();
    row.plainTouching += plain.touching();
    row.gameContacts += eng::box2d(*scene.world).GetContactCount();
    for (b2Contact* c = eng::box2d(*scene.world).GetContactList(); c; c = c->GetNext())
      row.gameTouching += c->IsTouching();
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
  row.gameContacts /= o.frames;
  row.gameTouching /= o.frames;
  row.plainContacts /= o.frames;
  row.plainTouching /= o.frames;
  row.plainBodies = plain.bodies();
  row.plainJoints = plain.joints();
  row.plainHeight = plain.pelvisHeight();
  row.plainSpeed = plain.pelvisSpeed();
  for (b2Body* b = eng::box2d(*scene.world).GetBodyList(); b; b = b->GetNext())
    row.gameBodies += b->IsEnabled() && b->GetType() == b2_dynamicBody;
  row.gameJoints = eng::box2d(*scene.world).GetJointCount();
  if (o.profile) {
    int gameContacts = 0, gameTouching = 0, gameAwake = 0, gameBodies = 0, gameBullets = 0;
    for (b2Contact* c = eng::box2d(*scene.world).GetContactList(); c; c = c->GetNext()) {
      ++gameContacts;
      gameTouching += c->IsTouching();
    }
    for (b2Body* b = eng::box2d(*scene.world).GetBodyList(); b; b = b->GetNext()) {
      gameBodies += b->IsEnabled();
      gameAwake += b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody;
      gameBullets += b->IsEnabled() && b->IsBullet();
    }
    int twinContacts = 0, twinAwake = 0;
    for (b2Contact* c = twin.box2d().GetContactList(); c; c = c->GetNext()) ++twinContacts;
    for (b2Body* b = twin.box2d().GetBodyList(); b; b = b->GetNext())
      twinAwake += b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody;
    std::printf("  %d zombies: game %d bodies (%d awake, %d bullets), %d contacts (%d touching); twin %d awake, %d contacts\n",
                zombies, gameBodies, gameAwake, gameBullets, gameContacts, gameTouching, twinAwake, twinContacts);
    // What the game's contacts are between: the objects' names (sensors marked).
    std::map<std::string, int> kinds;
    for (b2Contact* c = eng::box2d(*scene.world).GetContactList(); c; c = c->GetNext()) {
      auto nameOf = [](b2Fixture* f) {
        auto* col = reinterpret_cast<eng::Collider*>(f->GetUserData().pointer);
        std::string n = col ? col->object()->name : std::string("?");
        return f->IsSensor() ? n + "(sensor)" : n;
      };
      std::string x = nameOf(c->GetFixtureA()), y = nameOf(c->GetFixtureB());
      if (y < x) std::swap(x, y);
      ++kinds[x + " - " + y + (c->IsTouching() ? " touching" : "")];
    }
    std::vector<std::pair<int, std::string>> byCount;
    for (auto& [k, n] : kinds) byCount.emplace_back(n, k);
    std::sort(byCount.rbegin(), byCount.rend());
    for (size_t i = 0; i < byCount.size() && i < 14; ++i) std::printf("    %5d  %s\n", byCount[i].first, byCount[i].second.c_str());
    gameProfile.print("game");
    twinProfile.print("box2d");
    plainProfile.print("plain");
  }
  row.allocsPerFrame = static_cast<double>(allocs) / o.frames;
  row.shots = scene.shots() - shots0;
  row.hits = scene.hits() - hits0;
  row.kills = scene.kills() - kills0;
  return row;
}

struct AllocRow {
  int rate = 0;
  int frames = 0;
  int64_t shots = 0;
  int kills = 0;
  int64_t reloads = 0;
  // Frames in which no reload began and no object was made or destroyed: shots, hits and pooled
  // effects only. The others hold the game's own copies (a dropped magazine, magazine icons, a
  // holder filled again) and are counted apart.
  int steadyFrames = 0, copyFrames = 0;
  int64_t steadyAllocs = 0, copyAllocs = 0;
  int worstSteady = 0;
};

AllocRow runAllocations(const Options& o, int rate) {
  perf::WaveScene scene(configFor(o, o.allocZombies, static_cast<float>(rate)));
  const int warm = static_cast<int>(o.warmup * 60);
  for (int i = 0; i < warm; ++i) scene.frame();
  AllocRow row;
  row.rate = rate;
  row.frames = o.frames;
  const int64_t shots0 = scene.shots(), reloads0 = scene.reloads();
  const int kills0 = scene.kills();
  for (int f = 0; f < o.frames; ++f) {
    const size_t objects = scene.engine.liveObjectCount();
    const int64_t reloads = scene.reloads();
    if (o.traceAllocations) trace::begin();
    perf::AllocationScope a;
    scene.frame();
    const int64_t n = a.count();
    const bool copies = scene.engine.liveObjectCount() != objects || scene.reloads() != reloads;
    if (o.traceAllocations) trace::end(!copies);
    if (copies) {
      ++row.copyFrames;
      row.copyAllocs += n;
    } else {
      ++row.steadyFrames;
      row.steadyAllocs += n;
      row.worstSteady = std::max(row.worstSteady, static_cast<int>(n));
    }
  }
  row.shots = scene.shots() - shots0;
  row.reloads = scene.reloads() - reloads0;
  row.kills = scene.kills() - kills0;
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const bool more = i + 1 < argc;
    if (more && !std::strcmp(argv[i], "--stage")) {
      const char* v = argv[++i];
      o.stage = !std::strcmp(v, "street") ? perf::Stage::Street
                : !std::strcmp(v, "level")  ? perf::Stage::WaveLevel
                                            : perf::Stage::LongRoad;
    } else if (more && !std::strcmp(argv[i], "--twin")) {
      o.aimTwin = !std::strcmp(argv[++i], "aimed");
    } else if (!std::strcmp(argv[i], "--no-twin")) {
      o.twin = false;
    } else if (!std::strcmp(argv[i], "--profile")) {
      o.profile = true;
    } else if (!std::strcmp(argv[i], "--trace-allocations")) {
      o.traceAllocations = true;
    } else if (more && !std::strcmp(argv[i], "--weapon")) {
      o.weapon = argv[++i];
    } else if (!std::strcmp(argv[i], "--quick")) {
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

  std::printf("wave_bench: %s, %u cores, %d frames at 60 fps after %.1f s of play, %.0f rounds/s, no drawing\n",
              o.stage == perf::Stage::Street      ? "a bare street, a stand-in soldier"
              : o.stage == perf::Stage::WaveLevel ? ("the wave level, the soldier with a " + o.weapon).c_str()
                                                  : ("the wave level's parts on a long road, the soldier with a " + o.weapon).c_str(),
              std::thread::hardware_concurrency(), o.frames, o.warmup, o.rate);
  std::printf("%7s  %-22s %7s %7s %9s %9s | %9s %9s %9s | %7s | %7s %6s %6s\n", "zombies", "world", "bodies",
              "joints", "contacts", "touching", "mean ms", "p99 ms", "worst ms", "x plain", "alloc/f", "rounds",
              "kills");
  std::vector<FrameRow> rows;
  for (int n : o.zombies) {
    FrameRow r = runFrames(o, n);
    const double plainMean = r.plain.blockMedian();
    auto ratio = [&](double x) { return plainMean > 0 ? x / plainMean : 0.0; };
    const double gm = r.game.blockMedian();
    std::printf("%7d  %-22s %7d %7d %9.0f %9.0f | %9.3f %9.3f %9.3f | %7.2f | %7.1f %6lld %6d\n", n, "game frame",
                r.gameBodies, r.gameJoints, r.gameContacts, r.gameTouching, gm, r.game.percentile(0.99), r.game.worst(),
                ratio(gm), r.allocsPerFrame, static_cast<long long>(r.shots), r.kills);
    std::printf("%7s  %-22s %7s %7s %9s %9s | %9.3f %9.3f %9.3f | %7.2f |\n", "", "  its Box2D steps", "", "", "", "",
                r.inside.blockMedian(), r.inside.percentile(0.99), r.inside.worst(), ratio(r.inside.blockMedian()));
    std::printf("%7s  %-22s %7d %7d %9.0f %9.0f | %9.3f %9.3f %9.3f | %7.2f |   pelvises at %.2f m, %.1f m/s\n", "",
                "plain ragdolls", r.plainBodies, r.plainJoints, r.plainContacts, r.plainTouching, plainMean,
                r.plain.percentile(0.99), r.plain.worst(), 1.0, r.plainHeight, r.plainSpeed);
    std::printf("%7s  %-22s %7d %7d %9s %9.0f | %9.3f %9.3f %9.3f | %7.2f |\n", "", "twin of the game's world",
                r.bodies, r.joints, "", r.contacts, r.bare.blockMedian(), r.bare.percentile(0.99), r.bare.worst(),
                ratio(r.bare.blockMedian()));
    std::fflush(stdout);
    rows.push_back(std::move(r));
  }
  auto ratioOf = [&](int n) {
    for (auto& r : rows)
      if (r.zombies == n) {
        const double p = r.plain.blockMedian();
        return p > 0 ? r.game.blockMedian() / p : 0.0;
      }
    return -1.0;
  };
  const double r100 = ratioOf(100), r200 = ratioOf(200);
  if (r100 >= 0)
    std::printf("game frame over the plain world, 100 zombies: %.2f (target at most 1.50: %s)\n", r100,
                r100 <= 1.5 ? "met" : "missed");
  if (r100 >= 0 && r200 >= 0)
    std::printf("game frame over the plain world, 200 zombies: %.2f (target no worse than with 100: %s)\n", r200,
                r200 <= r100 * 1.05 ? "met" : "missed");

  std::printf("\nheap allocations, %d zombies, %d frames of a steady wave after %.1f s\n", o.allocZombies, o.frames,
              o.warmup);
  std::printf("%10s %8s %8s %6s | %14s %10s | %12s %12s\n", "shots/s", "rounds", "reloads", "kills", "steady frame",
              "worst", "copy frames", "their allocs");
  std::vector<AllocRow> arows;
  for (int rate : o.allocRates) {
    AllocRow r = runAllocations(o, rate);
    std::printf("%10d %8lld %8lld %6d | %14.2f %10d | %12d %12lld\n", r.rate, static_cast<long long>(r.shots),
                static_cast<long long>(r.reloads), r.kills,
                r.steadyFrames ? static_cast<double>(r.steadyAllocs) / r.steadyFrames : 0.0, r.worstSteady,
                r.copyFrames, static_cast<long long>(r.copyAllocs));
    if (o.traceAllocations) trace::print(r.steadyFrames);
    std::fflush(stdout);
    arows.push_back(r);
  }
  // What one more round a second costs: the difference of two rates, per round.
  if (arows.size() >= 2) {
    const AllocRow& a = arows.front();
    const AllocRow& b = arows.back();
    const double ra = a.steadyFrames ? static_cast<double>(a.steadyAllocs) / a.steadyFrames : 0;
    const double rb = b.steadyFrames ? static_cast<double>(b.steadyAllocs) / b.steadyFrames : 0;
    const double roundsA = static_cast<double>(a.shots) / a.frames, roundsB = static_cast<double>(b.shots) / b.frames;
    if (roundsB != roundsA)
      std::printf("allocations per extra round (steady frames, %d against %d shots/s): %.2f\n", b.rate, a.rate,
                  (rb - ra) / (roundsB - roundsA));
  }
  return 0;
}
