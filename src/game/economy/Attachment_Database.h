#pragma once
// The catalogue of attachment templates in the scene: turns a stored id back into an attachment.
//
// The scene may fill `Attachments` itself; otherwise, on creation, the database builds one inactive
// copy of every attachment template the catalogue file names and lists their Attachment records.
#include <vector>

#include "engine/core/core.h"
#include "game/economy/Attachment.h"

namespace game {

class Attachment_Database : public eng::Component {
 public:
  static inline eng::Ref<Attachment_Database> instance;

  std::vector<eng::Ref<Attachment>> Attachments;

  void onCreate() override;
  void onDestroy() override;

  // The first record with the id; null when there is none.
  Attachment* GetItem(int id) const;
  // The records of one kind, in catalogue order, the kind's empty attachment first.
  std::vector<Attachment*> OfKind(const std::string& kind) const;
};

}  // namespace game
