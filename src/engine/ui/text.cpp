#include "engine/ui/text.h"

namespace eng {

void Text::dumpState(std::vector<std::pair<std::string, std::string>>& out) const { out.emplace_back("text", text); }

}  // namespace eng
