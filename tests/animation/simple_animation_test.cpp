// The clip player: play does not restart what plays; once, loop and hold.
#include <gtest/gtest.h>

#include "rig.h"

using namespace eng;
using animtest::Rig;

namespace {

// Plays alpha clips on the rig's head and reads the outcome back from the head sprite's colour.
// The fixture holds a player with three clips that differ in how they end: one plays once and
// sends an event at 1 s, one holds, one loops every 0.5 s. Each test calls play, steps the rig at
// 60 frames a second and then checks the alpha, the time or the playing state.
struct Vignette {
  Rig rig;
  SimpleAnimation* player;
  Vignette() {
    player = rig.head->addComponent<SimpleAnimation>();
    player->addClip(ClipBuilder("FadeIn", 1).alpha("", {{0, 0}, {1, 1}}).event(1, "End").build());
    player->addClip(ClipBuilder("DeathSequence", 1).hold().alpha("", {{0, 1}, {1, 0.2f}}).build());
    player->addClip(ClipBuilder("Pulse", 0.5f).loop().alpha("", {{0, 0}, {0.5f, 1}}).build());
    // The events reach the player's own object.
    recorder = rig.head->addComponent<animtest::Recorder>();
  }
  animtest::Recorder* recorder;
  float alpha() const { return rig.headSprite->color.a; }
};

}  // namespace

TEST(SimpleAnimation, PlayingTheClipThatPlaysDoesNotRestartIt) {
  Vignette v;
  ASSERT_TRUE(v.player->play("FadeIn"));
  EXPECT_FLOAT_EQ(v.alpha(), 0) << "the first pose shows at once";
  v.rig.frames(30);
  // These 30 frames and the 30 before make 60, the clip's full second. If play restarted the clip,
  // alpha would stay near 0 and the event at 1 s would not be reached.
  for (int i = 0; i < 30; ++i) {
    v.player->play("FadeIn");  // asked every frame, as a behaviour would
    v.rig.frames(1);
  }
  EXPECT_NEAR(v.alpha(), 1, 1e-4);
  EXPECT_FALSE(v.player->isPlaying()) << "a clip that plays once ends";
  EXPECT_EQ(v.recorder->count("End"), 1);
  v.player->play("FadeIn");
  EXPECT_TRUE(v.player->isPlaying("FadeIn")) << "after its end it plays again";
  EXPECT_FLOAT_EQ(v.alpha(), 0);
}

TEST(SimpleAnimation, AHeldClipStaysOnItsLastPoseAndCountsAsPlaying) {
  Vignette v;
  // 120 frames are two seconds, twice the clip's length, so half of the play calls come after its
  // last key.
  for (int i = 0; i < 120; ++i) {
    v.player->play("DeathSequence");
    v.rig.frames(1);
  }
  EXPECT_TRUE(v.player->isPlaying("DeathSequence"));
  EXPECT_NEAR(v.alpha(), 0.2f, 1e-4) << "held, not restarted after its second";
}

TEST(SimpleAnimation, SwitchStopAndLoop) {
  Vignette v;
  v.player->play("Pulse");
  v.rig.frames(45);  // 0.75 s of a 0.5 s loop
  EXPECT_NEAR(v.player->time(), 0.25f, 1e-4);
  EXPECT_TRUE(v.player->isPlaying("Pulse"));
  v.player->play("FadeIn");
  EXPECT_TRUE(v.player->isPlaying("FadeIn"));
  EXPECT_EQ(v.player->time(), 0);
  // Six frames bring the fade to 0.1 s, so stop is tried part way, where a jump to either end
  // would show in the alpha.
  v.rig.frames(6);
  v.player->stop();
  const float a = v.alpha();
  v.rig.frames(6);
  EXPECT_FALSE(v.player->isPlaying());
  EXPECT_EQ(v.alpha(), a) << "stopping leaves the pose";
  EXPECT_EQ(v.player->currentClip(), "FadeIn");
  EXPECT_FALSE(v.player->play("Nothing"));
}

TEST(SimpleAnimation, PlaysAutomaticallyOnItsFirstFrame) {
  Rig rig;
  auto* p = rig.head->addComponent<SimpleAnimation>();
  p->addClip(ClipBuilder("Vignette_Transition_FadeOut", 1).alpha("", {{0, 1}, {1, 0}}).build());
  p->playAutomatically = true;
  rig.frames(1);
  EXPECT_TRUE(p->isPlaying("Vignette_Transition_FadeOut"));
}
