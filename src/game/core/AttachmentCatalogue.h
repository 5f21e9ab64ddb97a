#pragma once
// The attachment catalogue as data (assets/data/attachments.json): per attachment its id (stored in
// a weapon's "_Attachments" list), its name (the name "Suppressor" suppresses), its kind, the
// weapon level it needs, its sprite on the weapon, its icon in the workshop's lists and its value.
// Each kind has one empty entry (no sprite) that stands for a free slot: ids 14 to 18.
//
// A bad entry is logged by name and skipped; an unreadable file gives an empty catalogue.
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AttachmentRecord {
  int id = 0;
  std::string name;
  std::string _class;  // "Optic", "Grip", "Muzzle", "Rail_Bottom" or "Rail_Side"
  int Level = 0;
  std::string sprite;  // empty for a kind's empty attachment
  std::string icon;
  int value = 0;
};

class AttachmentCatalogue {
 public:
  static constexpr const char* DefaultPath = "data/attachments.json";

  static AttachmentCatalogue Parse(std::string_view json, std::string_view source = DefaultPath);
  static AttachmentCatalogue Load(const std::string& relativePath = DefaultPath);
  static const AttachmentCatalogue& Shared();

  const std::vector<AttachmentRecord>& records() const { return records_; }
  const AttachmentRecord* byId(int id) const;

 private:
  std::vector<AttachmentRecord> records_;
};

}  // namespace game
