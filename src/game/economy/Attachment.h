#pragma once
// The record of one attachment, on each attachment template: what the workshop lists and fits.
#include <string>

#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace game {

class Attachment : public eng::Component {
 public:
  int id = 0;
  std::string name;
  std::string _class;
  int Level = 0;
  std::string icon;
  int value = 0;
  // The template a fitting copies.
  eng::Template prefab;

  // The kind's empty attachment, standing for a free slot.
  bool empty() const;
};

}  // namespace game
