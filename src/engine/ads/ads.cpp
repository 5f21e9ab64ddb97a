/*
 * Keeps a provider in Ads at all times, and supplies the one that answers initialize, load and
 * show with a NOT_SUPPORTED failure.
 */
#include "engine/ads/ads.h"

namespace eng::ads {

Ads::Ads() : provider_(std::make_unique<UnsupportedProvider>()) {}
Ads::~Ads() = default;

void Ads::setProvider(std::unique_ptr<Provider> p) {
  provider_ = p ? std::move(p) : std::make_unique<UnsupportedProvider>();
}

void Ads::endOfFrame() { provider_->frameEnded(Engine::current()); }

void Outbox::deliver() {
  if (pending_.empty()) return;
  std::vector<std::function<void()>> now;
  // After the swap, a callback that posts again adds to the emptied pending_ and waits for the
  // next deliver, instead of growing the list being looped over.
  now.swap(pending_);
  for (auto& fn : now) fn();
}

void UnsupportedProvider::initialize(const std::string&, bool, Listener l) {
  // The listener is captured by copy because the callback runs after initialize has returned.
  out_.post([l] {
    if (l.initializationFailed) l.initializationFailed("NOT_SUPPORTED", "Adverts are not supported on this device");
  });
}
void UnsupportedProvider::load(const std::string& unit, Listener l) {
  out_.post([l, unit] {
    if (l.failedToLoad) l.failedToLoad(unit, "NOT_SUPPORTED", "Adverts are not supported on this device");
  });
}
void UnsupportedProvider::show(const std::string& unit, Listener l) {
  out_.post([l, unit] {
    if (l.showFailure) l.showFailure(unit, "NOT_SUPPORTED", "Adverts are not supported on this device");
  });
}

}  // namespace eng::ads
