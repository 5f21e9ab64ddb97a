// Adverts through the local service: answers between frames, a card that holds game time, rewards
// on completion only, one load outstanding with a reload a second after every end, and the reward
// buttons off until an advert has loaded. The service's own card is tapped as a player taps it.
#include <gtest/gtest.h>

#include <memory>

#include "../flow/flow_fixture.h"
#include "engine/ads/local_provider.h"
#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/player/Player_Health.h"
#include "game/zombies/ObjectPooler.h"
#include "game/economy/Interstitial_Ads.h"
#include "game/economy/Player_Buffs_Rewards_Handler.h"
#include "game/economy/Rewarded_Ads.h"
#include "game/economy/Reward_Advert_Button.h"
#include "rewards/online.h"

namespace {

using eng::ads::LocalProvider;

// Log lines that begin so (the service's own message follows).
int starting(const eng::log::Capture& log, const std::string& prefix) {
  int n = 0;
  for (const auto& l : log.lines()) n += l.text.rfind(prefix, 0) == 0;
  return n;
}

class Adverts : public ::testing::Test {
 protected:
  eng::Engine engine;
  eng::log::Capture log;
  LocalProvider* service = nullptr;
  game::Player_Buffs_Rewards_Handler* boosts = nullptr;
  game::Rewarded_Ads* ads = nullptr;
  eng::Button* button = nullptr;
  rewardtest::Online online;  // a rewarded advert plays only after a connection test

  void SetUp() override {
    auto p = std::make_unique<LocalProvider>(std::vector<eng::ads::Card>{{"Tip", "A tip.", ""}});
    service = p.get();
    engine.subsystem<eng::ads::Ads>().setProvider(std::move(p));
    boosts = eng::Object::create("Player")->addComponent<game::Player_Buffs_Rewards_Handler>();
  }
  // The reward button as the scene wires it: it names its option; the advert binds its own show.
  void build(int option) {
    eng::BuildScope batch;  // as a scene builds: the list is filled before the behaviour starts
    eng::Object* o = eng::Object::create("Reward_Button");
    button = o->addComponent<eng::Button>();
    ads = eng::Object::create("Rewards")->addComponent<game::Rewarded_Ads>();
    ads->_showAdButton.emplace_back(button);
    eng::Ref<game::Rewarded_Ads> r = ads;
    button->onClick.set([r, option] {
      if (r) r->SetOption(option);
    });
  }
  void seconds(double s) { engine.runFrames(int(s * 60 + 0.5)); }
  // A tap on the reward button, its connection test answered.
  void press() {
    button->onClick();
    rewardtest::answered(engine);
  }

  void untilLoaded() {
    for (int i = 0; i < 120 && !button->interactable; ++i) engine.runFrames(1);
    ASSERT_TRUE(button->interactable) << "the advert loaded";
  }
  // Frames run unscaled time on while the card holds game time still.
  void realSeconds(double s) { seconds(s); }
};

TEST_F(Adverts, EachOptionIsGrantedWhenTheAdvertIsWatchedToTheEnd) {
  struct Case {
    int option;
    const char* line;
    bool game::Player_Buffs_Rewards_Handler::*flag;  // null: not a boost
  } cases[] = {
      {1, "Option 1 selected", &game::Player_Buffs_Rewards_Handler::x2Xp_Operator},
      {2, "Option 2 selected", &game::Player_Buffs_Rewards_Handler::x2Xp_Weapon},
      {3, "Option 3 selected", &game::Player_Buffs_Rewards_Handler::x2Cash},
      {4, "Option 4 selected", &game::Player_Buffs_Rewards_Handler::x2Damage},
      {5, "Option 5 selected", nullptr},
      {6, "Option 6 selected", nullptr},
      {0, "Invalid option selected", &game::Player_Buffs_Rewards_Handler::x2Xp_Operator},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    for (auto& o : engine.objects()) eng::destroy(o.get());
    engine.runFrames(2);
    boosts = eng::Object::create("Player")->addComponent<game::Player_Buffs_Rewards_Handler>();
    build(c.option);
    engine.runFrames(1);
    EXPECT_FALSE(button->interactable) << "off until an advert has loaded";
    untilLoaded();
    log.clear();
    press();
    EXPECT_FALSE(button->interactable) << "off while the advert plays";
    EXPECT_EQ(ads->Option, c.option);
    EXPECT_TRUE(service->showing());
    engine.runFrames(2);
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "game time stands still under the card";
    EXPECT_FALSE(log.contains(c.line)) << "nothing before the end";
    realSeconds(5.1);
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_TRUE(log.contains("Rewarded Ad Completed"));
    EXPECT_TRUE(log.contains(c.line));
    if (c.flag) {
      EXPECT_TRUE(boosts->*c.flag);
      engine.runFrames(1);
      EXPECT_NEAR(boosts->x2Xp_Operator_Cooldown_time + boosts->x2Xp_Weapon_Cooldown_time +
                      boosts->x2Cash_Cooldown_time + boosts->x2Damage_Cooldown_time,
                  300, 0.5);
    }
    // The next advert loads a second after the end, and the button comes back with it.
    EXPECT_EQ(log.count("Loading Ad: Rewarded_Android"), 0);
    seconds(1.05);
    EXPECT_EQ(log.count("Loading Ad: Rewarded_Android"), 1);
    untilLoaded();
  }
}

TEST_F(Adverts, ASkippedAdvertGrantsNothingAndTheNextLoadsASecondLater) {
  build(3);
  untilLoaded();
  press();
  engine.runFrames(30);
  // The player taps SKIP on the card.
  eng::Object* skip = nullptr;
  for (auto& o : engine.objects())
    if (o->isAlive() && o->name == "Advert_Close") skip = o.get();
  ASSERT_NE(skip, nullptr);
  skip->getComponent<eng::Button>()->onClick();
  engine.runFrames(1);
  EXPECT_FALSE(service->showing());
  EXPECT_FALSE(boosts->x2Cash);
  EXPECT_FALSE(log.contains("Option 3 selected"));
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  log.clear();
  seconds(1.05);
  EXPECT_TRUE(log.contains("Loading Ad: Rewarded_Android"));
}

TEST_F(Adverts, FailedLoadsAreRetriedEverySecondAndAnswersNeverComeInsideTheCall) {
  service->failLoads = true;
  build(1);
  bool answered = false;
  eng::ads::Listener l;
  l.failedToLoad = [&](const std::string&, const std::string&, const std::string&) { answered = true; };
  engine.subsystem<eng::ads::Ads>().load("Probe_Unit", l);
  EXPECT_FALSE(answered) << "the answer waits for the frame boundary";
  engine.runFrames(1);
  EXPECT_TRUE(answered);
  seconds(3.5);
  EXPECT_GE(starting(log, "Error loading Ad Unit Rewarded_Android: NO_FILL"), 3);
  EXPECT_FALSE(button->interactable);
  service->failLoads = false;
  seconds(1.6);
  EXPECT_TRUE(button->interactable) << "a later load succeeds";
}

TEST_F(Adverts, AFailedShowReloadsAndTheLoadsBindingKeepsTheButtonsOwn) {
  build(2);
  untilLoaded();
  // A second load's binding replaces the first, and never the option the button sets.
  ads->LoadAd();
  seconds(0.6);
  service->failShows = true;
  press();
  EXPECT_EQ(ads->Option, 2);
  engine.runFrames(1);
  EXPECT_TRUE(starting(log, "Error showing Ad Unit Rewarded_Android: INTERNAL_ERROR") > 0);
  EXPECT_EQ(engine.findByName("Advert_Card"), nullptr);
  EXPECT_EQ(starting(log, "Error showing Ad Unit"), 1) << "one show per tap, however often it loaded";
  EXPECT_FALSE(boosts->x2Xp_Weapon);
}

TEST_F(Adverts, TheInterstitialShowsOnlyALoadedAdvert) {
  auto* inter = eng::Object::create("Ads_Controller")->addComponent<game::Interstitial_Ads>();
  engine.runFrames(1);
  inter->ShowAd();
  engine.runFrames(1);
  EXPECT_TRUE(starting(log, "Error showing Ad Unit Interstitial_Android: NOT_READY") > 0);
  seconds(1.7);
  EXPECT_TRUE(inter->adLoaded) << "the failed show's reload came in";
  inter->ShowAd();
  EXPECT_FALSE(inter->adLoaded) << "a show uses the loaded advert";
  EXPECT_TRUE(service->showing());
}

class NoAdverts : public flowtest::Game {};

TEST_F(NoAdverts, WithoutAServiceTheRewardButtonsStayOffAndTheBaseRuns) {
  chooseSticks();
  start("Base_v1");
  run(3);
  eng::Object* b = engine.findByName("Reward_Cash_Button");
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->getComponent<eng::Button>()->interactable);
  EXPECT_TRUE(starting(log, "Error loading Ad Unit Rewarded_Android: NOT_SUPPORTED") > 0);
  EXPECT_EQ(engine.findByName("Advert_Card"), nullptr);
  EXPECT_EQ(log.countErrors(), 0);
}

}  // namespace

namespace {

// The game's own scenes with the local service: the run's one advert on the kept soldier serves the
// base's REWARDS panel and the after-wave refills alike.
class AdvertsInTheGame : public flowtest::Game {
 protected:
  LocalProvider* service = nullptr;
  rewardtest::Online online;

  void SetUp() override {
    flowtest::Game::SetUp();
    auto p = std::make_unique<LocalProvider>(std::vector<eng::ads::Card>{{"Tip", "A tip.", ""}});
    service = p.get();
    engine.subsystem<eng::ads::Ads>().setProvider(std::move(p));
    chooseSticks();
    eng::Prefs::SetString(game::PrefKeys::Player_Equipped_Weapons, "2,");
  }
  eng::Button* button(const char* canvasTag, const char* name) {
    eng::Object* o = under(canvasTag, name);
    return o ? o->getComponent<eng::Button>() : nullptr;
  }
  // No zombie left: the after-wave screen comes up.
  void clearTheWave() {
    auto* pool = game::ObjectPooler::SharedInstance.get();
    ASSERT_NE(pool, nullptr);
    for (eng::Ref<eng::Object> z : std::vector<eng::Ref<eng::Object>>(pool->pooledObjects))
      pool->removeFromPool(z.get());
    frames(2);
    ASSERT_TRUE(shown(game::Tags::Canvas_AfterWave));
  }
  static game::PlayerInventory* inventory() { return game::FindWithTag<game::PlayerInventory>(game::Tags::Player); }
  static game::Player_Health* health() { return game::FindWithTag<game::Player_Health>(game::Tags::Player); }
  void skipTheCard() {
    eng::Object* skip = engine.findByName("Advert_Close");
    ASSERT_NE(skip, nullptr);
    tap(skip);
  }
};

TEST_F(AdvertsInTheGame, TheAfterWaveRefillsAreGrantedOnCompletionOnlyAndASkipGrantsNothing) {
  start("Wave_Level");
  run(1);
  clearTheWave();
  eng::Button* ammo = button(game::Tags::Canvas_AfterWave, "Reward_Ammo_Button");
  eng::Button* heal = button(game::Tags::Canvas_AfterWave, "Reward_Health_Button");
  ASSERT_NE(ammo, nullptr);
  ASSERT_NE(heal, nullptr);
  ASSERT_TRUE(heal->interactable && ammo->interactable) << "the advert loaded";
  game::Player_Health* ph = health();
  game::PlayerInventory* inv = inventory();
  ASSERT_NE(ph, nullptr);
  ASSERT_NE(inv, nullptr);

  // Health: a skip first, then watched to the end.
  ph->currentHealth = 30;
  tap(heal->object());
  rewardtest::answered(engine);
  EXPECT_TRUE(service->showing());
  EXPECT_FALSE(heal->interactable || ammo->interactable) << "both off while it plays";
  run(1);
  skipTheCard();
  EXPECT_FALSE(service->showing());
  run(1.6);  // the reload a second after the end, and its load
  EXPECT_FALSE(log.contains("Option 6 selected"));
  EXPECT_FLOAT_EQ(ph->currentHealth, 30) << "a skip heals nothing";
  ASSERT_TRUE(heal->interactable) << "the next advert loaded";
  tap(heal->object());
  rewardtest::answered(engine);
  run(5.3);
  EXPECT_TRUE(log.contains("Option 6 selected"));
  EXPECT_FLOAT_EQ(ph->currentHealth, ph->baseHealth);

  // Ammunition: a skip, then watched to the end; the refill comes a second after.
  run(1.6);
  inv->CurrentPrimaryMags = 1;
  inv->Current_Grenades = 0;
  tap(ammo->object());
  rewardtest::answered(engine);
  run(1);
  skipTheCard();
  run(1.6);
  EXPECT_FALSE(log.contains("Option 5 selected"));
  EXPECT_EQ(inv->CurrentPrimaryMags, 1);
  ASSERT_TRUE(ammo->interactable);
  tap(ammo->object());
  rewardtest::answered(engine);
  run(5.3);
  EXPECT_TRUE(log.contains("Option 5 selected"));
  EXPECT_EQ(inv->CurrentPrimaryMags, 1) << "not yet";
  run(1.1);
  EXPECT_EQ(inv->CurrentPrimaryMags, inv->MaxMags);
  EXPECT_EQ(inv->Current_Grenades, inv->Max_Grenades);
}

TEST_F(AdvertsInTheGame, OneAdvertServesTheBaseAndTheWaveLevelAcrossTheLoad) {
  start("Base_v1");
  run(1.2);
  // The base's interstitial comes up a second in; the player skips it.
  if (service->showing()) skipTheCard();
  tap(under(game::Tags::Canvas_MainMenu, "Rewards_Button"));
  eng::Button* cash = engine.findByName("Reward_Cash_Button")->getComponent<eng::Button>();
  ASSERT_TRUE(cash->interactable);
  auto* ads = engine.findObjectOfType<game::Rewarded_Ads>();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->_showAdButton.size(), 4u);

  engine.scenes().loadNow("Wave_Level");
  frames(2);
  EXPECT_EQ(engine.findObjectsOfType<game::Rewarded_Ads>().size(), 1u) << "the kept one, not a second";
  EXPECT_EQ(engine.findObjectOfType<game::Rewarded_Ads>(), ads);
  clearTheWave();
  eng::Button* heal = button(game::Tags::Canvas_AfterWave, "Reward_Health_Button");
  ASSERT_NE(heal, nullptr);
  EXPECT_TRUE(heal->interactable) << "the advert loaded in the base serves here without a new load";
  EXPECT_EQ(ads->_showAdButton.size(), 2u) << "the base's buttons left with their scene";
  tap(heal->object());
  rewardtest::answered(engine);
  EXPECT_EQ(ads->Option, 6);
  run(5.3);
  EXPECT_TRUE(log.contains("Option 6 selected"));
}

class RewardsPanel : public flowtest::Game {};

// BASE MENU stays above the panel (with the balances); it takes the player back to the menu.
TEST_F(RewardsPanel, BaseMenuClosesThePanel) {
  chooseSticks();
  start("Base_v1");
  run(1.5);
  tap(under(game::Tags::Canvas_MainMenu, "Rewards_Button"));
  eng::Canvas* panel = engine.findByName("Canvas_Rewards")->getComponent<eng::Canvas>();
  ASSERT_TRUE(panel->shown());
  tap(engine.findByName("Menu_Button"));
  EXPECT_FALSE(panel->shown());
  EXPECT_TRUE(shown(game::Tags::Canvas_MainMenu));
  // And from the panel's own BACK, as before.
  tap(under(game::Tags::Canvas_MainMenu, "Rewards_Button"));
  ASSERT_TRUE(panel->shown());
  tap(engine.findByName("Canvas_Rewards")->findChild("Panel/Back_Button"));
  EXPECT_FALSE(panel->shown());
}

// A button without a live advert looks off: its image and its label dimmed.
TEST_F(RewardsPanel, AButtonThatIsOffLooksDimmed) {
  chooseSticks();
  start("Base_v1");
  run(1.5);
  tap(under(game::Tags::Canvas_MainMenu, "Rewards_Button"));
  eng::Object* watch = engine.findByName("Reward_Cash_Button");
  eng::Object* claim = engine.findByName("Daily_Reward_Button");
  ASSERT_FALSE(watch->getComponent<eng::Button>()->interactable);
  auto look = [](eng::Object* o) {
    return o->getComponent<eng::Image>()->tint.a * o->getComponentInChildren<eng::Text>()->tint.a;
  };
  EXPECT_LT(look(watch), 0.5f);
  EXPECT_FLOAT_EQ(look(claim), 1.0f);
}

}  // namespace
