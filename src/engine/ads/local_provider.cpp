/*
 * Plays the part of an advertising network inside the game: requests change state or wait on a
 * private clock, and their answers go into an outbox. Once a frame, frameEnded moves that clock
 * on, finishes the loads that are due, ends or updates the card on the screen, and delivers the
 * outbox last. A show needs a finished load of the same unit and uses it up, and one card is up at
 * a time. Opening a card stops game time; close gives it back and posts the result.
 */
#include "engine/ads/local_provider.h"

#include <cmath>

#include "engine/core/core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"

namespace eng::ads {

namespace {
constexpr int kCardSort = 2000;  // over every canvas of the game, fades included
}

LocalProvider::LocalProvider(std::vector<Card> cards) : cards_(std::move(cards)) {}

LocalProvider::~LocalProvider() {
  if (Object* c = card_.get()) eng::destroy(c);
}

void LocalProvider::initialize(const std::string&, bool, Listener l) {
  // A repeated call, during initialising or after it, is dropped and its listener gets no answer.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  out_.post([this, l] {
    initialized_ = true;
    initializing_ = false;
    if (l.initializationComplete) l.initializationComplete();
  });
}

void LocalProvider::load(const std::string& unit, Listener l) {
  if (failLoads) {
    out_.post([l, unit] {
      if (l.failedToLoad) l.failedToLoad(unit, "NO_FILL", "No advert to fill this unit (test)");
    });
    return;
  }
  // A load asked for at clock 2.0 is ready at the first frame end where the clock has reached 2.5.
  loading_.push_back({unit, clock_ + kLoadSeconds, std::move(l)});
}

void LocalProvider::show(const std::string& unit, Listener l) {
  std::string error, message;
  // The first reason that applies is the one reported. A refused show returns before any state
  // changes, so a finished load stays usable for a later try.
  if (failShows) {
    error = "INTERNAL_ERROR", message = "The advert could not be shown (test)";
  } else if (showing_) {
    error = "ALREADY_SHOWING", message = "Another advert is on the screen";
  } else if (!loaded_[unit]) {
    error = "NOT_READY", message = "No advert has been loaded for this unit";
  }
  if (!error.empty()) {
    out_.post([l, unit, error, message] {
      if (l.showFailure) l.showFailure(unit, error, message);
    });
    return;
  }
  loaded_[unit] = false;  // one load, one show
  showing_ = true;
  showUnit_ = unit;
  showListener_ = std::move(l);
  showEndsAt_ = clock_ + kShowSeconds;
  openCard(unit);
  // The listener is copied, not moved: close still needs showListener_ for showComplete.
  out_.post([l = showListener_, unit] {
    if (l.showStart) l.showStart(unit);
  });
}

void LocalProvider::openCard(const std::string& unit) {
  Engine& engine = Engine::current();
  // Saved before it is zeroed. If the game was already paused the saved value is 0, so closing the
  // card leaves it paused.
  savedTimeScale_ = engine.time().timeScale;
  engine.time().timeScale = 0;

  // Cards take turns: with three the order is 0, 1, 2, 0. The empty test also keeps the modulo
  // from dividing by zero.
  const Card card = cards_.empty() ? Card{"NIGHTFALL", "Hold the line.", ""} : cards_[nextCard_++ % cards_.size()];
  BuildScope batch;
  Canvas* canvas = ui::makeCanvas("Advert_Card", kCardSort);
  canvas->modal = true;
  Object* root = canvas->object();
  root->keepAcrossLoads();
  ui::makeDimmer(root, 0.97f);
  Image* sheet = ui::makeSheet("Advert_Sheet", root, Anchor::Center, {0, 0}, {1400, 760});
  Text* tag = ui::makeText("Advert_Kind", sheet->object(), Anchor::TopLeft, {48, -36}, {600, 40}, "NIGHTFALL FIELD NOTES",
                           28, TextAlign::Left);
  tag->color = Color::hex(0xffd68a);
  // Text runs to x = 1350 on the 1400 wide sheet. Without art it starts at 48 and is 1302 wide;
  // with art, which ends at 48 + 420 = 468, it starts at 520 and is 830 wide.
  float textX = 48;
  if (!card.sprite.empty()) {
    Image* art = ui::makeImage("Advert_Art", sheet->object(), Anchor::Left, {48, -10}, {420, 420}, card.sprite);
    art->preserveAspect = true;
    art->raycastTarget = false;
    textX = 520;
  }
  ui::makeText("Advert_Title", sheet->object(), Anchor::TopLeft, {textX, -100}, {1350 - textX, 130}, card.title, 50,
               TextAlign::BottomLeft);
  ui::makeText("Advert_Body", sheet->object(), Anchor::TopLeft, {textX, -250}, {1350 - textX, 360}, card.body, 34,
               TextAlign::TopLeft);
  Text* u = ui::makeText("Advert_Unit", sheet->object(), Anchor::BottomLeft, {48, 30}, {700, 36}, unit, 24,
                         TextAlign::Left);
  u->color = Color(0.6f, 0.64f, 0.72f, 1);
  Text* count = ui::makeText("Advert_Countdown", sheet->object(), Anchor::TopRight, {-240, -36}, {200, 50}, "5", 40,
                             TextAlign::Right);
  count->font = Text::kMono;
  Button* close = ui::makeButton("Advert_Close", sheet->object(), Anchor::BottomRight, {-48, 30}, {260, 90}, "SKIP", 34);
  close->onClick.set([this] { skip(); });
  card_ = root;
  countdown_ = count;
}

void LocalProvider::skip() {
  // Once the show has ended a late press does nothing, so a show gets one showComplete.
  if (showing_) close(CompletionState::Skipped);
}

void LocalProvider::close(CompletionState state) {
  showing_ = false;
  if (Object* c = card_.get()) eng::destroy(c);
  card_.reset();
  countdown_.reset();
  Engine& engine = Engine::current();
  // Restored only while still 0: a time scale that other code set while the card was up is kept.
  if (engine.time().timeScale == 0) engine.time().timeScale = savedTimeScale_;
  // Unit and listener are copied into the call, since the members are cleared or reused before it
  // runs.
  out_.post([l = showListener_, unit = showUnit_, state] {
    if (l.showComplete) l.showComplete(unit, state);
  });
  showListener_ = {};
}

void LocalProvider::frameEnded(Engine& engine) {
  // Unscaled time, because the card sets the time scale to 0 and its own countdown would otherwise
  // never end.
  clock_ += engine.time().unscaledDeltaTime;
  // The index moves on only past entries still waiting; after an erase the next entry has slid
  // into the same place.
  for (size_t i = 0; i < loading_.size();) {
    if (loading_[i].readyAt > clock_) {
      ++i;
      continue;
    }
    Loading done = std::move(loading_[i]);
    loading_.erase(loading_.begin() + long(i));
    // Set before the answer goes out, so a loaded callback can call show straight away.
    loaded_[done.unit] = true;
    out_.post([l = std::move(done.listener), unit = done.unit] {
      if (l.loaded) l.loaded(unit);
    });
  }
  if (showing_) {
    // The card went with its canvas (a quit or a test clearing the scene): as if skipped.
    if (!card_) {
      close(CompletionState::Skipped);
    } else {
      const double left = showEndsAt_ - clock_;
      if (left <= 0) {
        close(CompletionState::Completed);
      } else if (Text* t = countdown_.get()) {
        // Rounded up: 4.2 s left reads 5 and 0.3 s reads 1. Zero is not displayed, as the card
        // closes first.
        std::string s = std::to_string(int(std::ceil(left)));
        if (t->text != s) t->setText(s);
      }
    }
  }
  out_.deliver();
}

}  // namespace eng::ads
