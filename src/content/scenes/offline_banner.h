#pragma once
// The banner that says the device is offline: a slim strip centred on the bottom edge, below the
// sticks, the action buttons and the base menu's bottom row at every screen shape, so it covers
// nothing a player reads or presses. It takes no touches.
namespace eng {
class Image;
class Object;
}  // namespace eng

namespace content::scenes {

// Its own canvas ("Service_Unavailable_Canvas") under `parent`, over the menus and below the
// settings, choosers and pop-ups; returns the strip ("Service_Unavailable").
eng::Image* buildOfflineBanner(eng::Object* parent);

}  // namespace content::scenes
