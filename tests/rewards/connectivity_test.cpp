// The connectivity probe in the game's own scenes, against servers this test starts on 127.0.0.1:
// any answer is a connection (an error status too), only no answer shows the offline banner, a Date
// header is trusted by the daily reward, and the connection-tested actions act or pop up. Game time
// does not run on while a request is out: each wait is in real time, then one frame delivers.
#include <gtest/gtest.h>

#include "../flow/flow_fixture.h"
#include "content/game_content.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/arsenal/PlayerInventory.h"
#include "game/economy/DailyReward_Handler.h"
#include "game/economy/InternetCheck.h"
#include "game/zombies/ObjectPooler.h"
#include "game/ui/Pop_UP.h"
#include "game/ui/Service_Unavailable.h"
#include "net/local_server.h"
#include "rewards/online.h"

namespace {

const char* const kOk =
    "HTTP/1.1 200 OK\r\nDate: Tue, 15 Jun 2027 10:20:30 GMT\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
const char* const kUnavailable = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

// Log lines that begin so (the request's own error text follows).
int starting(const eng::log::Capture& log, const std::string& prefix) {
  int n = 0;
  for (const auto& l : log.lines()) n += l.text.rfind(prefix, 0) == 0;
  return n;
}

std::string closedUrl() { return "http://127.0.0.1:" + std::to_string(nettest::LocalServer::closedPort()) + "/"; }

class Connectivity : public flowtest::Game {
 protected:
  void SetUp() override {
    flowtest::Game::SetUp();
    chooseSticks();
    eng::Prefs::SetString(game::PrefKeys::Player_Equipped_Weapons, "2,");  // armed: he may head out
    game::DailyReward_Handler::ForgetTrustedDate();
  }
  void TearDown() override {
    game::InternetCheck::ProbeUrl = "none";
    game::DailyReward_Handler::ForgetTrustedDate();
  }
  // Every request out has its answer (real time, no frames), then the frame that hands them over.
  void settle() { rewardtest::answered(engine); }
  // The base on arrival (a new run: a new soldier and his HUD), its first probe answered.
  void arrive(const std::string& url) {
    for (auto& o : engine.objects()) eng::destroy(o.get());
    frames(2);
    game::InternetCheck::ProbeUrl = url;
    start("Base_v1");
    frames(1);
    settle();
  }
  game::InternetCheck* probe() { return engine.findObjectOfType<game::InternetCheck>(); }
  static eng::Object* banner() {
    game::Service_Unavailable* s = game::Service_Unavailable::SharedInstance.get();
    return s ? s->object() : nullptr;
  }
  static bool bannerShown() {
    EXPECT_NE(banner(), nullptr);
    return banner() && banner()->activeInHierarchy();
  }
  std::string popUp() {
    game::Pop_UP* p = game::Pop_UP::SharedInstance.get();
    if (!p || !p->canvas->enabled()) return "";
    return p->Title->text + " / " + p->Message->text;
  }
};

TEST_F(Connectivity, AnyAnswerIsAConnectionAndOnlyNoAnswerShowsTheBanner) {
  nettest::LocalServer ok(kOk), unavailable(kUnavailable);
  struct Case {
    const char* what;
    std::string url;
    bool connected;
  } cases[] = {
      {"200", ok.url(), true},
      {"503", unavailable.url(), true},
      {"refused", closedUrl(), false},
      {"none", "none", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    arrive(c.url);
    ASSERT_NE(probe(), nullptr);
    EXPECT_EQ(log.count("Ping successful"), c.connected ? 1 : 0);
    EXPECT_EQ(starting(log, "Ping failed: "), c.connected ? 0 : 1);
    EXPECT_EQ(bannerShown(), !c.connected);
    // The banner takes no touch: the base menu's buttons stay reachable.
    ASSERT_NE(banner(), nullptr);
    EXPECT_FALSE(banner()->getComponent<eng::Image>()->raycastTarget);
  }
}

TEST_F(Connectivity, TheBannerFollowsTheLastProbeEveryFiveSecondsAndOneLoopRunsAcrossLoads) {
  nettest::LocalServer ok(kOk);
  arrive(closedUrl());
  ASSERT_TRUE(bannerShown());
  probe()->url = ok.url();
  run(4.9);
  settle();
  EXPECT_TRUE(bannerShown()) << "no probe before the interval";
  run(0.2);
  settle();
  EXPECT_FALSE(bannerShown()) << "the next probe answered";
  const int served = ok.served();
  // Into the wave level and on: the kept HUD's loop goes on, one probe each interval.
  tap(under(game::Tags::Canvas_MainMenu, "Deploy_Button"));
  ASSERT_TRUE(runUntilScene("Wave_Level"));
  for (int i = 0; i < 4; ++i) {
    run(5);
    settle();
  }
  EXPECT_NEAR(ok.served() - served, 4, 1) << "one loop, not one a scene";
  EXPECT_FALSE(bannerShown());
}

TEST_F(Connectivity, TheDateOfAnAnswerIsTrustedByTheDailyReward) {
  nettest::LocalServer ok(kOk);
  arrive(ok.url());
  ASSERT_TRUE(game::DailyReward_Handler::HasTrustedDate());
  EXPECT_EQ(game::DailyReward_Handler::Today(), "2027-06-15");
}

// The after-wave panel's RESUPPLY, tapped as a player taps it.
TEST_F(Connectivity, TheResupplyRequestRefillsOnlineAndPopsUpOffline) {
  nettest::LocalServer ok(kOk);
  game::InternetCheck::ProbeUrl = ok.url();
  start("Wave_Level");
  run(1);
  settle();
  // No zombie left: the after-wave screen comes up.
  auto* pool = game::ObjectPooler::SharedInstance.get();
  ASSERT_NE(pool, nullptr);
  for (eng::Ref<eng::Object> z : std::vector<eng::Ref<eng::Object>>(pool->pooledObjects)) pool->removeFromPool(z.get());
  frames(2);
  ASSERT_TRUE(shown(game::Tags::Canvas_AfterWave));
  eng::Object* resupply = under(game::Tags::Canvas_AfterWave, "Resupply_Request_Button");
  ASSERT_NE(resupply, nullptr);
  auto* inv = game::FindWithTag<game::PlayerInventory>(game::Tags::Player);
  ASSERT_NE(inv, nullptr);
  struct Case {
    const char* what;
    std::string url;
    bool refilled;
  } cases[] = {{"online", ok.url(), true}, {"offline", closedUrl(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    probe()->url = c.url;
    inv->CurrentPrimaryMags = 1;
    tap(resupply);
    settle();
    EXPECT_EQ(log.count("Internet connection available"), c.refilled ? 1 : 0);
    EXPECT_EQ(log.count("Internet connection status: True"), c.refilled ? 1 : 0);
    EXPECT_EQ(log.count("Internet connection status: False"), c.refilled ? 0 : 1);
    EXPECT_EQ(log.count("Device is not connected to the internet."), c.refilled ? 0 : 1);
    EXPECT_EQ(popUp(), c.refilled ? "" : "AMMO RESUPPLY REQUEST / Service Unavailable Please try Again Later");
    EXPECT_EQ(inv->CurrentPrimaryMags, 1) << "nothing at once";
    run(1.1);
    EXPECT_EQ(inv->CurrentPrimaryMags, c.refilled ? inv->MaxMags : 1) << "the refill comes a second later";
    if (!c.refilled) tap(under(game::Tags::POP_UP, "OK_Button"));
  }
}

TEST_F(Connectivity, TheCheckBeforeABoostNamesTheOptionOnlineAndApologisesOffline) {
  nettest::LocalServer ok(kOk);
  arrive(ok.url());
  struct Case {
    int option;
    bool online;
    const char* line;
  } cases[] = {{1, true, "XP Operator Selected"}, {2, true, "XP Weapon Selected"}, {3, true, "Cash Selected"},
               {4, true, "Damage Selected"},       {9, true, "Invalid option selected"}, {3, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    log.clear();
    probe()->url = c.online ? ok.url() : closedUrl();
    probe()->public_CheckInternet(c.option);
    settle();
    if (c.line) EXPECT_EQ(log.count(c.line), 1);
    EXPECT_EQ(popUp(), c.online ? "" : "Apologies for the Inconvenience / Service Unavailable Please try Again Later");
    if (game::Pop_UP* p = game::Pop_UP::SharedInstance.get()) p->OK();
  }
}

// The rewarded advert behind the REWARDS panel's cash button, as a player taps it.
TEST_F(Connectivity, ARewardedAdvertPlaysOnlyAfterATestPassesAndOfflineTheButtonComesBack) {
  content::installLocalAdverts(engine);
  eng::Prefs::SetInt(game::PrefKeys::Control_Scheme, 0);
  nettest::LocalServer ok(kOk);
  const std::string closed = closedUrl();
  arrive(closed);
  run(1);  // the base's interstitial goes up a second in: let it be, and close it
  if (eng::Object* skip = engine.findByName("Advert_Close")) tap(skip);
  tap(under(game::Tags::Canvas_MainMenu, "Rewards_Button"));
  eng::Object* cash = engine.findByName("Reward_Cash_Button");
  ASSERT_NE(cash, nullptr);
  auto* button = cash->getComponent<eng::Button>();
  ASSERT_TRUE(runUntil([&] { return button->interactable; }, 3)) << "the advert loaded";

  log.clear();
  tap(cash);
  settle();
  EXPECT_EQ(log.count("Internet connection status: False"), 1);
  EXPECT_EQ(popUp(), "Apologies for the Inconvenience / Service Unavailable Please try Again Later");
  EXPECT_EQ(engine.findByName("Advert_Card"), nullptr) << "no advert offline";
  EXPECT_TRUE(button->interactable) << "the button comes back, its advert still loaded";
  EXPECT_FALSE(log.contains("Option 3 selected"));
  tap(under(game::Tags::POP_UP, "OK_Button"));

  game::InternetCheck::ProbeUrl = ok.url();
  log.clear();
  tap(cash);
  settle();
  frames(1);
  eng::Object* card = engine.findByName("Advert_Card");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->activeInHierarchy()) << "online, the advert plays";
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(popUp(), "");
}

}  // namespace
