#include "app/frontend.h"

namespace app {

void installUi(Frontend&) {}

}  // namespace app
