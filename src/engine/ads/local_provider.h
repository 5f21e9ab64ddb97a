#pragma once
// The game's own advertising stand-in: no network, no third party. Initialising completes at the
// next frame boundary and a load 0.5 s of real time later; a show puts up a full-screen card of the
// game's own (a tip from the game's list of cards) with a 5 s countdown and a SKIP button, and holds
// game time still while it is up.
#include <map>
#include <string>
#include <vector>

#include "engine/ads/ads.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace eng::ads {

struct Card {
  std::string title;
  std::string body;
  std::string sprite;  // art beside the text ("" none)
};

class LocalProvider : public Provider {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kShowSeconds = 5.0;

  // Test knobs: every load, or every show, fails.
  bool failLoads = false;
  bool failShows = false;

  explicit LocalProvider(std::vector<Card> cards);
  ~LocalProvider() override;

  bool isSupported() const override { return true; }
  bool isInitialized() const override { return initialized_; }
  void initialize(const std::string& gameId, bool testMode, Listener l) override;
  void load(const std::string& unit, Listener l) override;
  void show(const std::string& unit, Listener l) override;
  void frameEnded(Engine& engine) override;

  bool showing() const { return showing_; }
  // Closes the card as a player's SKIP does.
  void skip();

 private:
  struct Loading {
    std::string unit;
    double readyAt;
    Listener listener;
  };
  void openCard(const std::string& unit);
  void close(CompletionState state);

  std::vector<Card> cards_;
  size_t nextCard_ = 0;
  bool initialized_ = false;
  bool initializing_ = false;
  double clock_ = 0;  // real time seen by this provider
  std::vector<Loading> loading_;
  std::map<std::string, bool> loaded_;
  Outbox out_;

  bool showing_ = false;
  std::string showUnit_;
  Listener showListener_;
  double showEndsAt_ = 0;
  float savedTimeScale_ = 1;
  Ref<Object> card_;
  Ref<Text> countdown_;
};

}  // namespace eng::ads
