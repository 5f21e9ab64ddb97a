#pragma once
// The built-in player (--autoplay). It plays as a person would, through the same touches a finger
// makes on the screen: from the title menu it starts a game, picks up a weapon in the base and heads
// out, drags the aim stick towards the nearest zombie (past the ring, so it fires), reloads, presses
// the next-wave button, walks back to the base to resupply when the magazines run out, and retries
// after death. Now and then (the second time the magazines run out, and every third time after) it
// does not go back but stands its ground, walking into the crowd until it is overrun, so long runs
// see deaths and restarts too. It reads the game only to decide where to put its fingers, and it
// draws no random numbers, so the same seed gives the same game.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Engine;
class Input;
class Object;
class UiSystem;
}  // namespace eng

namespace game {

class Autoplay {
 public:
  explicit Autoplay(eng::Engine& engine);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Decides this frame's touches; call it before each engine frame.
  void step();

  // Waves cleared, zombies killed (across every visit of the wave level), and the balances as
  // stored now: "Autoplay: waves survived 3, kills 27, Dollars 812, Samples 4".
  std::string summary() const;
  int wavesSurvived() const { return wavesSurvived_; }
  int kills() const;
  // The highest wave number seen begun.
  int highestWave() const { return highestWave_; }
  int deaths() const { return deaths_; }

 private:
  struct Finger {
    int id = -1;
    eng::Vec2 at{0, 0};
  };

  void menu();
  void base();
  void waveLevel();
  bool handleModal();
  // The magazines are spent: back to the base for more, or now and then a stand (at once if the
  // street is clear, else on the next visit).
  void outOfAmmunition(bool streetClear);
  void beginStandIfDue();

  // Fingers.
  bool tap(eng::Object* target);
  void hold(Finger& f, eng::Object* target);
  void stick(Finger& f, eng::Object* stickObject, eng::Vec2 push);
  void release(Finger& f);
  void releaseAll();
  void walk(float direction);
  void aim(eng::Vec2 direction);

  eng::Engine& engine_;
  eng::Input& input_;
  eng::UiSystem& ui_;
  Finger walk_, aim_, button_;
  int sceneId_ = 0;
  int settle_ = 0;    // frames to wait after a scene starts (fades, first frames)
  int cooldown_ = 0;  // frames before the next tap
  int deadFrames_ = 0;
  int selectTries_ = 0;
  bool retreating_ = false;
  bool standDue_ = false;    // a stand as soon as he is not on his way to the base
  bool standing_ = false;    // walking into the crowd until overrun
  int outOfAmmunition_ = 0;  // times the magazines ran out
  bool afterWaveShown_ = false;
  int wavesSurvived_ = 0;
  int killsBefore_ = 0;  // kills of earlier visits of the wave level
  int killsNow_ = 0;     // kills of this visit
  int highestWave_ = 0;
  int deaths_ = 0;
  bool counted_ = false;  // this death was counted
  bool inWaveLevel_ = false;
};

}  // namespace game
