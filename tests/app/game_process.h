#pragma once
// Running the real game binary from a test, and reading what it wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace apptest {

inline std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The game with these arguments, its output thrown away; the shell's status.
inline int runGame(const std::string& args) {
  std::string cmd = std::string(NF_BINARY_DIR) + "/nightfall " + args + " >/dev/null 2>&1";
  return std::system(cmd.c_str());
}

// A fresh, empty folder for the running test's files, named after the test and this process (the
// suites of several checkouts may run at once).
inline std::string freshTestDir(const std::string& prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string dir = ::testing::TempDir() + "/" + prefix + "_" + info->name() + "_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The dumped state of the first active object whose path ends with `tail` in a dump's text, or null.
inline nlohmann::json dumpedState(const std::string& dumpText, const std::string& tail) {
  const nlohmann::json d = nlohmann::json::parse(dumpText, nullptr, false);
  if (d.is_discarded()) return {};
  for (const auto& o : d["objects"]) {
    const std::string p = o.value("path", "");
    if (o.value("active", false) && p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
      return o.value("state", nlohmann::json::object());
  }
  return {};
}

}  // namespace apptest
