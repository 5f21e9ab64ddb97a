#include "app/frontend.h"

namespace app {

void installAudio(Frontend&) {}

}  // namespace app
