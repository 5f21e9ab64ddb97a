#include "app/frontend.h"

namespace app {

void installRender(Frontend&) {}

}  // namespace app
