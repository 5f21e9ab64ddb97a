/*
 * Tells a kind's empty attachment from a real one by its id.
 */
#include "game/economy/Attachment.h"

#include "game/core/ListCodec.h"

namespace game {

bool Attachment::empty() const {
  for (int e : EmptyAttachmentIds)
    if (id == e) return true;
  return false;
}

}  // namespace game
