#include "game/ui/Hyperlinks.h"

#include "engine/core/application.h"

namespace game {

Hyperlinks::Hyperlinks() {
  exposeArg("OpenLink", [this](const eng::MethodArg& a) {
    if (const std::string* s = std::get_if<std::string>(&a)) OpenLink(*s);
  });
}

// The application opens only http(s) addresses, and never through a shell.
void Hyperlinks::OpenLink(const std::string& Link) { eng::Application::openURL(Link); }

}  // namespace game
