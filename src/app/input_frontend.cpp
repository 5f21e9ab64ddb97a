#include "app/frontend.h"

namespace app {

void installInput(Frontend&) {}

}  // namespace app
