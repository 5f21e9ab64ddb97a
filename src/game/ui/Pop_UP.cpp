/*
 * Fills and shows the message canvas of whichever instance started last. Show is static and goes
 * through SharedInstance, while OK hides the canvas and leaves the texts as they are.
 */
#include "game/ui/Pop_UP.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace game {

Pop_UP::Pop_UP() {
  expose("enableCanvas", [this] { enableCanvas(); });
  expose("OK", [this] { OK(); });
}

void Pop_UP::onStart() { SharedInstance = this; }

void Pop_UP::enableCanvas() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(true);
}

void Pop_UP::OK() {
  if (eng::Canvas* c = canvas.get()) c->setEnabled(false);
}

void Pop_UP::Show(const std::string& title, const std::string& message) {
  Pop_UP* p = SharedInstance.get();
  if (!p) return;
  // An unset text is skipped, and the pop-up still comes up.
  if (eng::Text* t = p->Title.get()) t->text = title;
  if (eng::Text* m = p->Message.get()) m->text = message;
  p->enableCanvas();
}

}  // namespace game
