/*
 * Keeps its object across scene loads from the moment of creation.
 */
#include "game/ui/DoNOT_Destroy.h"

#include "engine/core/object.h"

namespace game {

void DoNOT_Destroy::onCreate() { object()->keepAcrossLoads(); }

}  // namespace game
