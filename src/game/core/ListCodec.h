#pragma once
// The stored forms of lists of catalogue ids.
//
// Id list ("Inventory", "Player_Equipped_Weapons", "Outfit"): each id in decimal followed by a
// comma, nothing else: {3, 12} is "3,12," and an empty list is "". Attachment list (weapon name +
// "_Attachments"): exactly five ids joined by commas, no trailing comma, in slot order optic, grip,
// muzzle, bottom rail, side rail, an empty slot written as its placeholder id (14 to 18).
//
// Every reader behaves alike: split at every comma keeping empty pieces, parse each piece as a
// decimal int (white space around it and one sign allowed), hand each parsed id on in order, and
// log "Not a valid int" for each piece that does not parse. A well-formed id list therefore logs the
// line once, for the empty piece after its final comma.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

std::optional<int> ParseInt(std::string_view piece);

std::string WriteIdList(const std::vector<int>& ids);
// Any list of entries, with the id taken from each: WriteIdList(items, [](Item* i) { return i->id; }).
template <class Entries, class IdOf>
std::string WriteIdList(const Entries& entries, IdOf idOf) {
  std::string out;
  for (const auto& e : entries) out += std::to_string(idOf(e)) + ",";
  return out;
}

// Hands every parsed id to onId, in order; returns how many pieces were not ints.
int ReadIdList(std::string_view text, const std::function<void(int)>& onId);
std::vector<int> ReadIdList(std::string_view text);
// Reads the list stored under the key; false, with nothing loaded or logged, when it is absent.
bool LoadIdList(const std::string& key, const std::function<void(int)>& onId);

// Ids of a stored list that its owner read but did not take (the catalogue does not know them
// today), each with its place in the list. Written back with WithKeptIds, they stay where they were
// and come back once the catalogue knows them again: a broken content update takes nothing away.
using KeptIds = std::vector<std::pair<size_t, int>>;
// The owner's ids in order with each kept id put back at its place (after the last id when the list
// has grown shorter).
std::vector<int> WithKeptIds(std::vector<int> ids, const KeptIds& kept);

enum class AttachmentSlot { Optic, Grip, Muzzle, BottomRail, SideRail };
inline constexpr int AttachmentSlotCount = 5;
// The ids that stand for "nothing fitted", per slot.
inline constexpr std::array<int, AttachmentSlotCount> EmptyAttachmentIds = {14, 15, 16, 17, 18};
inline constexpr int EmptyAttachmentId(AttachmentSlot slot) { return EmptyAttachmentIds[static_cast<int>(slot)]; }

std::string WriteAttachmentList(const std::array<int, AttachmentSlotCount>& ids);

}  // namespace game
