#pragma once
// Running the real game binary from a test, and reading what it wrote.
#include <cstdlib>
#include <fstream>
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

}  // namespace apptest
