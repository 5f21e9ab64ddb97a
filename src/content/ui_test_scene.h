#pragma once
// "UI_Test": both sticks, a row of buttons, a slider, a toggle, a scrolling list and live read-outs
// of the axes, for checking the interface on any screen size.
namespace content {

void buildUiTestScene();

}  // namespace content
