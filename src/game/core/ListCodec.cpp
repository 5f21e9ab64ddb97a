/*
 * Converts lists of ids to comma-separated text and back. The callback reader does the splitting,
 * and both the vector form and the preference-store form run through it, so bad pieces are handled
 * the same way everywhere. WithKeptIds merges set-aside ids into a list before it is written.
 */
#include "game/core/ListCodec.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace game {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<int> ParseInt(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Catches blank pieces and a lone sign.
  if (s.empty()) return std::nullopt;
  // Magnitude up to 2^31 so that the most negative int parses too.
  const int64_t limit = static_cast<int64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
  int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing after each digit keeps the value far below the 64-bit limit however long the text
    // is: "2147483648" is refused, "-2147483648" passes.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string WriteIdList(const std::vector<int>& ids) {
  return WriteIdList(ids, [](int id) { return id; });
}

int ReadIdList(std::string_view text, const std::function<void(int)>& onId) {
  int bad = 0;
  while (true) {
    size_t comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    if (std::optional<int> id = ParseInt(piece)) {
      onId(*id);
    } else {
      eng::log::info("Not a valid int");
      ++bad;
    }
    // The piece after the last comma is handled before leaving, so "3,12," hands on 3 and 12 and
    // returns 1, and empty text also returns 1.
    if (comma == std::string_view::npos) return bad;
    text.remove_prefix(comma + 1);
  }
}

std::vector<int> ReadIdList(std::string_view text) {
  std::vector<int> ids;
  ReadIdList(text, [&](int id) { ids.push_back(id); });
  return ids;
}

// True means the key exists, even if no piece parsed.
bool LoadIdList(const std::string& key, const std::function<void(int)>& onId) {
  if (!eng::Prefs::HasKey(key)) return false;
  ReadIdList(eng::Prefs::GetString(key), onId);
  return true;
}

std::vector<int> WithKeptIds(std::vector<int> ids, const KeptIds& kept) {
  KeptIds byPlace = kept;
  // Places count in the finished list, so lower ones must go in first: {3, 12} with 8 kept at 2
  // and 7 at 0 becomes {7, 3, 12}, then {7, 3, 8, 12}.
  std::stable_sort(byPlace.begin(), byPlace.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [place, id] : byPlace) ids.insert(ids.begin() + static_cast<long>(std::min(place, ids.size())), id);
  return ids;
}

std::string WriteAttachmentList(const std::array<int, AttachmentSlotCount>& ids) {
  std::string out;
  for (int i = 0; i < AttachmentSlotCount; ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out;
}

}  // namespace game
