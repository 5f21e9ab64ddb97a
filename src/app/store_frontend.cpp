#include "app/frontend.h"

namespace app {

void installStore(Frontend&) {}

}  // namespace app
