#pragma once
// Clip and controller files under assets/animations (JSON), and their resource loaders.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"

namespace eng::animfiles {

// Registers the clip and controller loaders with Resources (idempotent).
void registerLoaders();

// Cached loads; nullptr (logged once per path) when the file is missing or unreadable.
std::shared_ptr<const AnimationClip> loadClip(const std::string& path);
std::shared_ptr<const AnimatorController> loadController(const std::string& path);

// The file under assets/animations that holds the controller known by this resource path.
std::string controllerFile(const std::string& path);

// Parsers; `where` names the source in log lines. Bad entries are logged and skipped.
std::shared_ptr<AnimationClip> parseClip(const nlohmann::json& j, const std::string& name, const std::string& where);
std::shared_ptr<AnimatorController> parseController(const nlohmann::json& j, const std::string& name,
                                                    const std::string& where);

}  // namespace eng::animfiles
