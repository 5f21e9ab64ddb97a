/*
 * Builds the scene's list of attachment records and answers lookups by id and by kind. The list
 * holds weak references, so both lookups skip records whose objects are gone.
 */
#include "game/economy/Attachment_Database.h"

#include "game/core/AttachmentCatalogue.h"

namespace game {

void Attachment_Database::onCreate() {
  // Registered before the early return, so a list filled by the scene is reachable too.
  instance = this;
  if (!Attachments.empty()) return;
  // An inactive holder keeps the entries from ever acting as fitted attachments.
  eng::Object* holder = eng::Object::create("Attachment_Catalogue", object());
  holder->setActive(false);
  for (const AttachmentRecord& r : AttachmentCatalogue::Shared().records()) {
    eng::Object* o = eng::Templates::has(r.name) ? eng::Templates::instantiate(r.name, holder) : nullptr;
    Attachment* a = o ? o->getComponent<Attachment>() : nullptr;
    if (!a) {
      eng::log::error("No attachment template for \"" + r.name + "\" (id " + std::to_string(r.id) + ")");
      // The template exists but carries no Attachment record, so its copy is removed again.
      if (o) eng::destroy(o);
      continue;
    }
    Attachments.emplace_back(a);
  }
}

void Attachment_Database::onDestroy() {
  // A database created later may have taken over instance; its registration must survive this
  // one's end.
  if (instance.get() == this) instance.reset();
}

Attachment* Attachment_Database::GetItem(int id) const {
  for (const eng::Ref<Attachment>& a : Attachments)
    if (a && a->id == id) return a.get();
  return nullptr;
}

std::vector<Attachment*> Attachment_Database::OfKind(const std::string& kind) const {
  // Two passes over the list put the empty attachments first and keep list order within each
  // group.
  std::vector<Attachment*> out;
  for (const eng::Ref<Attachment>& a : Attachments)
    if (a && a->_class == kind && a->empty()) out.push_back(a.get());
  for (const eng::Ref<Attachment>& a : Attachments)
    if (a && a->_class == kind && !a->empty()) out.push_back(a.get());
  return out;
}

}  // namespace game
