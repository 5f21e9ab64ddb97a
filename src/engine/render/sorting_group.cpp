/*
 * Enabled groups stand in their engine's RenderWorld list; enabling adds the group, disabling
 * takes it out again.
 */
#include "engine/render/sorting_group.h"

#include "engine/core/object.h"
#include "engine/render/render_world.h"

namespace eng {

void SortingGroup::onEnable() { RenderWorld::of(object()->engine()).sortingGroups.add(this); }
void SortingGroup::onDisable() { RenderWorld::of(object()->engine()).sortingGroups.remove(this); }

}  // namespace eng
