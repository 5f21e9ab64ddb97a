#pragma once
// The advertising service as the game sees it: initialise, load and show adverts by unit id, with
// answers through a listener. Answers come at a frame boundary, never inside the call that asked.
// A real network's provider can plug in at start; until one does the service is unsupported and
// every request fails (tests and tools see no adverts unless they ask for the local one).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace eng::ads {

enum class CompletionState { Completed, Skipped, Unknown };

// Every answer is optional; an empty one is not called.
struct Listener {
  std::function<void()> initializationComplete;
  std::function<void(const std::string& error, const std::string& message)> initializationFailed;
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, const std::string& error, const std::string& message)> failedToLoad;
  std::function<void(const std::string& unit)> showStart;
  std::function<void(const std::string& unit)> showClick;
  std::function<void(const std::string& unit, CompletionState)> showComplete;
  std::function<void(const std::string& unit, const std::string& error, const std::string& message)> showFailure;
};

class Provider {
 public:
  virtual ~Provider() = default;
  virtual bool isSupported() const = 0;
  virtual bool isInitialized() const = 0;
  virtual void initialize(const std::string& gameId, bool testMode, Listener listener) = 0;
  virtual void load(const std::string& unit, Listener listener) = 0;
  virtual void show(const std::string& unit, Listener listener) = 0;
  // Once a frame, at its end: the provider delivers what has come in.
  virtual void frameEnded(Engine& engine) = 0;
};

// The engine's advertising subsystem: holds the provider and delivers its answers.
class Ads : public Subsystem {
 public:
  Ads();
  ~Ads() override;
  void setProvider(std::unique_ptr<Provider> p);
  Provider& provider() { return *provider_; }

  bool isSupported() const { return provider_->isSupported(); }
  bool isInitialized() const { return provider_->isInitialized(); }
  void initialize(const std::string& gameId, bool testMode, Listener l) { provider_->initialize(gameId, testMode, std::move(l)); }
  void load(const std::string& unit, Listener l) { provider_->load(unit, std::move(l)); }
  void show(const std::string& unit, Listener l) { provider_->show(unit, std::move(l)); }

  void endOfFrame() override;

 private:
  std::unique_ptr<Provider> provider_;
};

// The calls queued for the next frame boundary, for providers.
class Outbox {
 public:
  void post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
  // Runs what was posted before this call; what those calls post waits for the next boundary.
  void deliver();

 private:
  std::vector<std::function<void()>> pending_;
};

// No service on this device: initialising and every load and show fail.
class UnsupportedProvider : public Provider {
 public:
  bool isSupported() const override { return false; }
  bool isInitialized() const override { return false; }
  void initialize(const std::string&, bool, Listener l) override;
  void load(const std::string& unit, Listener l) override;
  void show(const std::string& unit, Listener l) override;
  void frameEnded(Engine&) override { out_.deliver(); }

 private:
  Outbox out_;
};

}  // namespace eng::ads
