#pragma once
// A JSON snapshot of every scene object, for tests and bug reports (--dump).
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
nlohmann::json dumpScene(Engine& engine);
bool writeDump(Engine& engine, const std::string& path);
}  // namespace eng
