#pragma once
// Developer log: plain lines for the device log, never shown to the player.
// Sinks receive every line exactly as written; tests capture lines with log::Capture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Info, Warning, Error };

void info(std::string_view line);
void warn(std::string_view line);
void error(std::string_view line);
void write(Level level, std::string_view line);

using Sink = std::function<void(Level, std::string_view)>;
int addSink(Sink sink);
void removeSink(int id);
// Whether lines also go to standard error (on by default; the headless driver may turn it off).
void setEcho(bool on);

// Collects every line written while it lives.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  struct Line {
    Level level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  int count(std::string_view text) const;
  int countErrors() const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  void clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace eng::log
