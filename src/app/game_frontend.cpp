#include "app/frontend.h"

namespace app {

void installGame(Frontend&) {}

}  // namespace app
