#pragma once
// Reading catalogue files: the fields of one JSON object, checked one by one, remembering the first
// problem so a bad entry is reported once, by name, and skipped.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace game::json_fields {

using nlohmann::json;

// Reads the fields of one JSON object, remembering the first problem.
class Fields {
 public:
  Fields(const json& obj, std::string prefix) : obj_(obj), prefix_(std::move(prefix)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }

  void integer(const char* key, int& out, long long min, long long max) {
    const json* v = find(key);
    if (!v) return;
    bool whole = v->is_number_integer();
    long long n = 0;
    if (whole && v->is_number_unsigned())
      whole = v->get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    if (whole) n = v->get<long long>();
    if (!whole || n < min || n > max)
      return fail(name(key) + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<int>(n);
  }

  // above: the value must be greater than min (not equal).
  void number(const char* key, float& out, double min, double max, bool above = false) {
    const json* v = find(key);
    if (!v) return;
    double d = v->is_number() ? v->get<double>() : std::nan("");
    if (!std::isfinite(d) || d < min || (above && d == min) || d > max)
      return fail(name(key) + " must be a number " + (above ? "above " : "from ") + trim(min) + (above ? " up to " : " to ") +
                  trim(max));
    out = static_cast<float>(d);
  }

  void text(const char* key, std::string& out, bool required = true) {
    const json* v = required ? find(key) : findOptional(key);
    if (!v) return;
    if (!v->is_string()) return fail(name(key) + " must be text");
    out = v->get<std::string>();
    if (required && out.empty()) fail(name(key) + " must not be empty");
    for (unsigned char c : out)
      if (c < 0x20) return fail(name(key) + " must not hold control characters");
  }

  const json* findOptional(const char* key) const {
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }

 private:
  const json* find(const char* key) {
    const json* v = findOptional(key);
    if (!v) fail(name(key) + " is missing");
    return v;
  }
  std::string name(const char* key) const { return prefix_ + key; }
  static std::string trim(double d) {
    std::string s = std::to_string(d);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const json& obj_;
  std::string prefix_;
  std::string error_;
};

// Sprite paths become file paths: lower-case words with underscores, joined by '/'.
inline bool validSpritePath(const std::string& s) {
  if (s.empty() || s.front() == '/' || s.back() == '/') return false;
  char prev = '/';
  for (char c : s) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain && c != '/') return false;
    if (c == '/' && prev == '/') return false;
    prev = c;
  }
  return true;
}

}  // namespace game::json_fields
