// Box2D stays inside the physics module: no source outside it includes Box2D or the module's
// private headers, and the module's public headers name no Box2D type, so a game, content, app or
// render file cannot reach Box2D even through the engine's own headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(NF_SOURCE_DIR) / "src";
const fs::path kPhysics = kSrc / "engine" / "physics";
const std::set<std::string> kPrivateHeaders = {"physics_box2d.h", "physics_world_detail.h", "rounded_shapes.h"};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool isSource(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// The first line of text that matches, or "".
std::string firstMatch(const std::string& text, const std::regex& re) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, re)) return line;
  return "";
}

TEST(PhysicsBoundary, NothingOutsideTheModuleIncludesBox2DOrItsPrivateHeaders) {
  const std::regex reach(
      R"(#\s*include\s*[<"](box2d/|engine/physics/(physics_box2d|physics_world_detail|rounded_shapes)\.h))");
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kSrc)) {
    if (!e.is_regular_file() || !isSource(e.path())) continue;
    if (e.path().parent_path() == kPhysics) continue;
    ++files;
    const std::string line = firstMatch(readAll(e.path()), reach);
    EXPECT_EQ(line, "") << fs::relative(e.path(), kSrc);
  }
  EXPECT_GT(files, 100) << "the sources were not found under " << kSrc;
}

TEST(PhysicsBoundary, ThePublicPhysicsHeadersNameNoBox2DType) {
  // Box2D's names: b2World, b2Body, b2_staticBody, b2Vec2 ... (a word starting "b2" and a capital or "_").
  const std::regex box2dName(R"((^|[^A-Za-z0-9_])b2[A-Z_]|box2d/)");
  int headers = 0;
  for (const auto& e : fs::directory_iterator(kPhysics)) {
    if (e.path().extension() != ".h" || kPrivateHeaders.count(e.path().filename().string())) continue;
    ++headers;
    const std::string line = firstMatch(readAll(e.path()), box2dName);
    EXPECT_EQ(line, "") << e.path().filename();
  }
  EXPECT_GT(headers, 5);
}

}  // namespace
