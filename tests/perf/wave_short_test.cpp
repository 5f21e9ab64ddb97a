// The short forms of the wave benchmark that CI runs: a small wave played hard (deaths, rises,
// drops, corpses hidden, fresh bodies joining) must not crash or leak, and the bare Box2D twin the
// benchmark compares against must keep simulating the same world.
#define NF_PERF_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "bare_twin.h"
#include "quiet_log.h"
#include "wave_scene.h"

namespace perf {
namespace {


// Bytes in use on the C heap (Box2D and SDL allocate there, not through operator new).

WaveConfig hardWave() {
  WaveConfig c;
  c.zombies = 10;
  c.shotsPerSecond = 12;
  c.damage = 45;  // bodies go down within a few rounds, so deaths and rises come quickly
  c.spreadDegrees = 2;
  c.firstX = 2.0f;
  c.spacing = 0.7f;
  c.spares = 40;
  return c;
}

// What a wave start looks like from outside.
struct WaveStart {
  int wave;
  size_t objects;
  int64_t blocks;
  int64_t heap;
};

// Waves of equal size, each purged and built afresh by the wave manager as the game does between
// waves: from the third wave start on, every start must find the same objects and the same heap.
TEST(WaveShortForm, WavesComeAndGoWithoutGrowingTheHeap) {
  QuietLog log;
  WaveConfig c;
  c.waves = true;
  c.waveSize = 4;
  c.zombies = 4;
  c.spawnTime = 0.8f;
  c.shotsPerSecond = 12;
  c.damage = 60;
  c.penetration = 32;  // through the heap of corpses in front to the bodies still walking
  c.spreadDegrees = 1;
  c.firstX = 4.0f;
  c.templates = {content::zombies::kWalkerA};  // one kind, so two wave starts hold the same objects
  WaveScene scene(c);
  constexpr int kWaves = 16;
  std::vector<WaveStart> starts;
  starts.reserve(kWaves + 1);
  const int firstWave = scene.wave();
  int frames = 0;
  while (scene.wave() < firstWave + kWaves && frames < 60 * 60 * 4) {
    scene.frame();
    ++frames;
    if (!scene.waveOver()) continue;
    scene.nextWave();
    scene.frame();  // the purge and the fresh pool take effect at the frame's end
    ++frames;
    starts.push_back({scene.wave(), scene.engine.liveObjectCount(), liveAllocations(), cHeapInUse()});
  }
  ASSERT_GE(starts.size(), static_cast<size_t>(kWaves - 1)) << "waves stopped ending after " << frames << " frames";
  EXPECT_EQ(log.errors, 0);
  // The first waves still raise high-water marks (contacts, pools, sound voices) and the allocators
  // take memory in chunks, so the later starts are held against the highest of the middle ones.
  // A leak of one block per kill adds four a wave, one per object made over a hundred.
  auto highest = [&](size_t from, size_t to) {
    WaveStart m{0, 0, 0, 0};
    for (size_t i = from; i < to; ++i) {
      m.objects = std::max(m.objects, starts[i].objects);
      m.blocks = std::max(m.blocks, starts[i].blocks);
      m.heap = std::max(m.heap, starts[i].heap);
    }
    return m;
  };
  const size_t third = starts.size() / 3;
  const WaveStart middle = highest(third, 2 * third);
  for (size_t i = 2 * third; i < starts.size(); ++i) {
    const WaveStart& s = starts[i];
    EXPECT_LE(s.objects, middle.objects) << "wave " << s.wave;
    EXPECT_LT(s.blocks - middle.blocks, 16) << "wave " << s.wave;
    EXPECT_LT(s.heap - middle.heap, 192 * 1024) << "wave " << s.wave;
  }
}

// Both ways of driving the twin: aimed along the game's results, or started from the game's own
// state before each step.
class TwinDrive : public ::testing::TestWithParam<bool> {};

TEST_P(TwinDrive, TheBareTwinSimulatesTheGamesWorld) {
  const bool fromStarts = GetParam();
  eng::log::Capture log;
  WaveConfig c = hardWave();
  c.shotsPerSecond = 4;
  WaveScene scene(c);
  BareTwin twin(*scene.world);
  if (fromStarts) twin.recordStarts();
  const float dt = scene.engine.time().fixedDeltaTime;
  auto enabledBodies = [](b2World& w) {
    int n = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) n += b->IsEnabled();
    return n;
  };
  int64_t gameTouching = 0, twinTouching = 0;
  double drift = 0, worstDrift = 0;
  int drifts = 0;
  for (int f = 0; f < 360; ++f) {
    const uint64_t s0 = scene.world->stepCount();
    scene.frame();
    const int steps = static_cast<int>(scene.world->stepCount() - s0);
    twin.sync();
    if (fromStarts) ASSERT_EQ(twin.recordedSteps(), steps) << "frame " << f;
    for (int k = 0; k < steps; ++k) {
      if (fromStarts) {
        twin.start(k);
      } else {
        twin.aim(dt, steps - k);
      }
      twin.step(dt);
    }
    twin.clearStarts();
    if (f < 120) continue;  // both settle first
    ASSERT_EQ(twin.bodyCount(), eng::box2d(*scene.world).GetBodyCount()) << "frame " << f;
    ASSERT_EQ(enabledBodies(twin.box2d()), enabledBodies(eng::box2d(*scene.world))) << "frame " << f;
    ASSERT_EQ(twin.jointCount(), eng::box2d(*scene.world).GetJointCount()) << "frame " << f;
    for (b2Contact* k = eng::box2d(*scene.world).GetContactList(); k; k = k->GetNext()) gameTouching += k->IsTouching();
    twinTouching += twin.touchingContacts();
    if (steps > 0) {
      const BareTwin::Drift d = twin.driftFromGame();
      drift += d.mean;
      worstDrift = std::max(worstDrift, d.mean);
      ++drifts;
    }
  }
  std::printf("twin drift from the game after a step: mean %.4f m, worst frame %.4f m\n", drift / std::max(drifts, 1),
              worstDrift);
  // Started where the game's bodies were, the twin ends each step where they ended.
  if (fromStarts) EXPECT_LT(drift / std::max(drifts, 1), 0.01);
  // Its limbs stay where the game's went, so it touches what the game touched; a twin whose
  // ragdolls collided with themselves, or fell through the street, would be far off.
  ASSERT_GT(gameTouching, 0);
  EXPECT_NEAR(static_cast<double>(twinTouching) / static_cast<double>(gameTouching), 1.0, fromStarts ? 0.15 : 0.25);
}

INSTANTIATE_TEST_SUITE_P(WaveShortForm, TwinDrive, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "FromTheGamesStarts" : "Aimed"; });

}  // namespace
}  // namespace perf
