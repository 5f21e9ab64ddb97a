/*
 * Turns the catalogue's JSON text into records, checking each entry on its own so that one bad
 * entry costs only itself. Load reads the file and hands its text to Parse, and Shared keeps one
 * loaded catalogue for the whole program. Within an entry the first failed check is the one
 * logged, and records keep the order of the file.
 */
#include "game/core/AttachmentCatalogue.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/JsonFields.h"
#include "game/core/WeaponCatalogue.h"

namespace game {

using json_fields::Fields;
using json_fields::json;
using json_fields::validSpritePath;

AttachmentCatalogue AttachmentCatalogue::Parse(std::string_view text, std::string_view source) {
  AttachmentCatalogue cat;
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("attachments") || !doc["attachments"].is_array()) {
    eng::log::error("Attachment catalogue " + std::string(source) + " is unusable: expected {\"attachments\": [...]}");
    return cat;
  }
  std::set<int> ids;
  int index = 0;
  for (const json& entry : doc["attachments"]) {
    std::string who = "#" + std::to_string(++index);
    if (!entry.is_object()) {
      eng::log::error("Attachment catalogue: skipped entry " + who + ": not an object");
      continue;
    }
    AttachmentRecord r;
    Fields f(entry, "");
    f.integer("id", r.id, 0, 1000000);
    f.text("name", r.name);
    // Until id and name have both passed, log lines call the entry by its position, counted from
    // 1, such as "#3".
    if (f.ok()) who = r.name;
    f.text("_class", r._class);
    f.integer("Level", r.Level, 0, 1000);
    // The sprite alone may be missing or empty; when present it must still be text.
    f.text("sprite", r.sprite, false);
    f.text("icon", r.icon);
    f.integer("value", r.value, 0, 1000000000);
    bool kind = false;
    for (std::string_view k : WeaponCatalogue::MountKinds) kind = kind || k == r._class;
    if (f.ok() && !kind) f.fail("_class " + r._class + " is not an attachment kind");
    if (f.ok() && !r.sprite.empty() && !validSpritePath(r.sprite)) f.fail("sprite must be lower-case words joined by '/'");
    if (f.ok() && !validSpritePath(r.icon)) f.fail("icon must be lower-case words joined by '/'");
    // Only accepted entries claim an id: the first good one wins, and a skipped entry leaves its
    // id free for a later one.
    if (f.ok() && ids.count(r.id)) f.fail("id " + std::to_string(r.id) + " is already taken");
    if (!f.ok()) {
      eng::log::error("Attachment catalogue: skipped \"" + who + "\": " + f.error());
      continue;
    }
    ids.insert(r.id);
    cat.records_.push_back(std::move(r));
  }
  return cat;
}

AttachmentCatalogue AttachmentCatalogue::Load(const std::string& relativePath) {
  std::string text;
  if (!eng::Resources::readText(relativePath, text)) {
    eng::log::error("Attachment catalogue " + relativePath + " could not be read");
    return {};
  }
  return Parse(text, relativePath);
}

// Loaded on the first call and kept, so later changes to the file are not seen.
const AttachmentCatalogue& AttachmentCatalogue::Shared() {
  static const AttachmentCatalogue shared = Load();
  return shared;
}

// The pointer leads into this catalogue's own records and lives no longer than they do.
const AttachmentRecord* AttachmentCatalogue::byId(int id) const {
  for (const AttachmentRecord& r : records_)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace game
