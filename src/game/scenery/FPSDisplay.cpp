/*
 * Keeps a running average of the frame time and writes it out as text in every update. onStart
 * reuses or adds the rect and label components and has to run first, since update writes only
 * through label_.
 */
#include "game/scenery/FPSDisplay.h"

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {

std::string FPSDisplay::Format(float dt) {
  char buf[64];
  // A dt of 0.02 reads "20.0 ms (50 fps)"; zero shows 0 fps and avoids the division.
  const float fps = dt > 0 ? 1.0f / dt : 0.0f;
  std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", dt * 1000.0f, fps);
  return buf;
}

void FPSDisplay::onStart() {
  auto* rect = getComponent<eng::RectTransform>();
  if (!rect) rect = object()->addComponent<eng::RectTransform>();
  // A band across the top, 2 % of the screen high, text of the same height.
  const float h = 2.0f * eng::Canvas::kReferenceHeight / 100.0f;
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0, 1};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, h};
  eng::Text* t = getComponent<eng::Text>();
  if (!t) t = object()->addComponent<eng::Text>();
  t->fontSize = h;
  t->alignment = eng::TextAlign::TopLeft;
  t->font = eng::Text::kMono;
  t->wrap = false;
  // (40, 42, 46.5) shows at full intensity: white.
  t->color = eng::Color(1, 1, 1, 1);
  label_ = t;
}

void FPSDisplay::update() {
  // Each frame closes a tenth of the gap: from 0, steady 20 ms frames read 2.0, then 3.8. Unscaled
  // time keeps slow motion out of the figure.
  deltaTime += (eng::timeState().unscaledDeltaTime - deltaTime) * 0.1f;
  if (eng::Text* t = label_.get()) t->text = Format(deltaTime);
}

}  // namespace game
