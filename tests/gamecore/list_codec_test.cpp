// Stored id lists and attachment lists: the exact text written, what reading gives back, and the
// "Not a valid int" lines the readers log.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "game/core/ListCodec.h"
#include "game/core/PrefKeys.h"

namespace {

using game::ReadIdList;
using game::WriteIdList;

TEST(IdList, WritesEachIdFollowedByAComma) {
  EXPECT_EQ(WriteIdList(std::vector<int>{3, 12}), "3,12,");
  EXPECT_EQ(WriteIdList(std::vector<int>{5}), "5,");
  EXPECT_EQ(WriteIdList(std::vector<int>{}), "");
  EXPECT_EQ(WriteIdList(std::vector<int>{0, -4}), "0,-4,");
  struct Entry {
    int id;
  };
  std::vector<Entry> entries = {{9}, {5}};
  EXPECT_EQ(WriteIdList(entries, [](const Entry& e) { return e.id; }), "9,5,");
}

TEST(IdList, ReadsIdsInOrderAndCountsEveryPieceThatIsNotAnInt) {
  struct Case {
    const char* text;
    std::vector<int> ids;
    int notValid;
  } cases[] = {
      {"3,12,", {3, 12}, 1},           // the trailing empty piece
      {"", {}, 1},                     // an emptied list
      {"4,x,7,", {4, 7}, 2},
      {"5,9", {5, 9}, 0},
      {" 5 ,\t-2,+7 ,", {5, -2, 7}, 1},
      {",,", {}, 3},
      {"2147483647,-2147483648,", {2147483647, -2147483648}, 1},
      {"2147483648,-2147483649,", {}, 3},  // out of range
      {"1e3,0x10,3.0,1 2,+-1,-,+,", {}, 8},
      {"007,", {7}, 1},
  };
  for (const Case& c : cases) {
    eng::log::Capture log;
    EXPECT_EQ(ReadIdList(c.text), c.ids) << '"' << c.text << '"';
    EXPECT_EQ(log.count("Not a valid int"), c.notValid) << '"' << c.text << '"';
    EXPECT_EQ(log.lines().size(), static_cast<size_t>(c.notValid));
  }
}

TEST(IdList, OwnersActOnEachIdBeforeTheNextPieceIsRead) {
  eng::log::Capture log;
  std::vector<std::string> events;
  int sink = eng::log::addSink([&](eng::log::Level, std::string_view line) { events.emplace_back(line); });
  game::ReadIdList("4,x,7,", [&](int id) { events.push_back("id " + std::to_string(id)); });
  eng::log::removeSink(sink);
  EXPECT_EQ(events, (std::vector<std::string>{"id 4", "Not a valid int", "id 7", "Not a valid int"}));
}

TEST(IdList, StoredListsRoundTripAndAbsentKeysLoadNothing) {
  eng::Prefs::reset();
  using namespace game::PrefKeys;
  std::vector<int> loaded;
  auto collect = [&](int id) { loaded.push_back(id); };

  // The slots holding weapons 5 and 9.
  eng::Prefs::SetString(Player_Equipped_Weapons, WriteIdList(std::vector<int>{5, 9}));
  EXPECT_EQ(eng::Prefs::GetString(Player_Equipped_Weapons), "5,9,");
  {
    eng::log::Capture log;
    EXPECT_TRUE(game::LoadIdList(Player_Equipped_Weapons, collect));
    EXPECT_EQ(loaded, (std::vector<int>{5, 9}));
    EXPECT_EQ(log.count("Not a valid int"), 1);
  }

  // A locker emptied by withdrawals.
  loaded.clear();
  eng::Prefs::SetString(Inventory, WriteIdList(std::vector<int>{}));
  {
    eng::log::Capture log;
    EXPECT_TRUE(game::LoadIdList(Inventory, collect));
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(log.count("Not a valid int"), 1);
  }

  // Both slots emptied into the locker: the key is deleted and the next start loads nothing.
  eng::Prefs::DeleteKey(Player_Equipped_Weapons);
  {
    eng::log::Capture log;
    EXPECT_FALSE(game::LoadIdList(Player_Equipped_Weapons, collect));
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(log.lines().empty());
  }
  eng::Prefs::reset();
}

TEST(AttachmentList, FiveIdsWithoutATrailingCommaAndPlaceholdersForEmptySlots) {
  EXPECT_EQ(game::WriteAttachmentList(game::EmptyAttachmentIds), "14,15,16,17,18");
  EXPECT_EQ(game::WriteAttachmentList({3, game::EmptyAttachmentId(game::AttachmentSlot::Grip), 7, 17, 18}),
            "3,15,7,17,18");
  eng::log::Capture log;
  EXPECT_EQ(ReadIdList("3,15,7,17,18"), (std::vector<int>{3, 15, 7, 17, 18}));
  EXPECT_TRUE(log.lines().empty());
}

// A smoke run of what the fuzz target checks, with a fixed seed: random and mutated texts against
// a regular-expression reference of a valid piece, and random lists through write and read.
TEST(IdList, SmokeRunAgainstAReferenceParser) {
  const std::regex valid(R"([ \t\n\v\f\r]*[+-]?[0-9]+[ \t\n\v\f\r]*)");
  const std::string alphabet = "0123456789,,,-+ \tx.\n";
  std::mt19937 rng(7);
  eng::log::Capture log;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    int len = static_cast<int>(rng() % 24);
    for (int i = 0; i < len; ++i)
      text += (rng() % 16 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];

    // Reference: split at commas, a piece is an int when it matches and fits.
    std::vector<int> expect;
    int expectBad = 0;
    size_t start = 0;
    while (true) {
      size_t comma = text.find(',', start);
      std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      bool ok = std::regex_match(piece, valid);
      long long v = 0;
      if (ok) {
        try {
          v = std::stoll(piece);
        } catch (...) {
          ok = false;  // longer than a long long
        }
        ok = ok && v >= INT32_MIN && v <= INT32_MAX;
      }
      if (ok)
        expect.push_back(static_cast<int>(v));
      else
        ++expectBad;
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    log.clear();
    ASSERT_EQ(ReadIdList(text), expect) << '"' << text << '"';
    ASSERT_EQ(log.count("Not a valid int"), expectBad) << '"' << text << '"';

    std::vector<int> ids(rng() % 6);
    for (int& id : ids) id = static_cast<int>(rng()) % 1000;
    ASSERT_EQ(ReadIdList(WriteIdList(ids)), ids);
    ASSERT_EQ(WriteIdList(ReadIdList(WriteIdList(ids))), WriteIdList(ids));
  }
}

}  // namespace
