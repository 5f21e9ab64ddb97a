// The short form of the drawing benchmark that CI runs: a busy frame of the wave level (a crowd
// under steady fire, blood, tracers, casings, the interface over it) drawn headless at a small size,
// frame after frame, must not crash, and once warm its drawing must keep nothing on the heap.
// The allocation counter is this program's, switched on by the wave short forms' file.
#include "alloc_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "quiet_log.h"
#include "wave_scene.h"

namespace perf {
namespace {


// The benchmark's street, smaller: a crowd walking into a belt-fed gun that never runs dry.
class BusyStreet {
 public:
  BusyStreet() : scene_(config()), renderer_(eng::Renderer::of(scene_.engine)) {}

  static WaveConfig config() {
    WaveConfig c;
    c.stage = Stage::WaveLevel;
    c.weapon = "M249";
    c.shotsPerSecond = 30;
    c.zombies = 30;
    c.firstX = 3.0f;
    c.spacing = 0.35f;
    c.screenWidth = 320;
    c.screenHeight = 180;
    return c;
  }

  void play() {
    scene_.frame();
    if (game::PlayerShoot* w = scene_.weapon()) w->CurrentAmmo = std::max(w->CurrentAmmo, w->MaxAmmo);
  }

  WaveScene& scene() { return scene_; }
  eng::Renderer& renderer() { return renderer_; }

 private:
  WaveScene scene_;
  eng::Renderer& renderer_;
};

struct Kept {
  int64_t blocks = 0;  // operator new blocks
  int64_t bytes = 0;   // C heap
};

// What one drawing of the current frame left on the heap.
Kept drawOnce(eng::Renderer& r) {
  const int64_t blocks = liveAllocations(), bytes = cHeapInUse();
  r.drawFrame();
  return {liveAllocations() - blocks, cHeapInUse() - bytes};
}

TEST(DrawShortForm, BusyFramesDrawWithoutGrowingTheHeap) {
  QuietLog log;
  BusyStreet street;
  ASSERT_TRUE(street.scene().drawing());
  eng::Renderer& renderer = street.renderer();
  // Warm-up: every sprite rasterised (as the game's loading does), every label rendered once,
  // every scratch buffer grown to what a busy frame needs.
  ASSERT_GT(renderer.preload(), 0);
  for (int i = 0; i < 90; ++i) {
    street.play();
    renderer.drawFrame();
  }

  // The game moves on under the drawing: new bodies in view, effects coming and going, the
  // interface's counts changing. The drawings themselves keep no block.
  int64_t keptBlocks = 0;
  int maxSprites = 0, maxParticles = 0, lines = 0;
  for (int i = 0; i < 150; ++i) {
    street.play();
    keptBlocks += drawOnce(renderer).blocks;
    const eng::RenderStats& st = renderer.stats();
    maxSprites = std::max(maxSprites, st.sprites);
    maxParticles = std::max(maxParticles, st.particles);
    lines += st.lines;
  }
  EXPECT_EQ(keptBlocks, 0);

  // The same busy frame drawn again and again: not a block, not a byte more.
  for (int i = 0; i < 10; ++i) {
    const Kept k = drawOnce(renderer);
    EXPECT_EQ(k.blocks, 0) << "redraw " << i;
    EXPECT_EQ(k.bytes, 0) << "redraw " << i;
  }

  // It was a busy frame: the crowd, its blood, the tracers.
  EXPECT_GE(street.scene().inPlay(), 30);
  EXPECT_GT(maxSprites, 150);
  EXPECT_GT(maxParticles, 20);
  EXPECT_GT(lines, 0);
  EXPECT_EQ(log.errors, 0);
}

}  // namespace
}  // namespace perf
