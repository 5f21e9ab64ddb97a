// An installed game runs on its own: no path of the build tree is needed at run time.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int sh(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One prefix per process: the cases may run side by side.
    prefix_ = fs::path(::testing::TempDir()) / ("nf_install_" + std::to_string(getpid()));
    fs::remove_all(prefix_);
    installed_ = sh("cmake --install '" + std::string(NF_BINARY_DIR) + "' --prefix '" + prefix_.string() + "'") == 0;
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(prefix_, ec);
  }
  static inline fs::path prefix_;
  static inline bool installed_ = false;
};

TEST_F(Installed, LaysOutBinaryAssetsLauncherAndIcons) {
  ASSERT_TRUE(installed_);
  for (const char* rel : {"bin/nightfall", "share/nightfall/assets/data/weapons.json",
                          "share/nightfall/assets/icons/nightfall.svg", "share/nightfall/assets/manifest.txt",
                          "share/applications/nightfall.desktop",
                          "share/icons/hicolor/scalable/apps/nightfall.svg",
                          "share/icons/hicolor/48x48/apps/nightfall.png",
                          "share/icons/hicolor/256x256/apps/nightfall.png"})
    EXPECT_TRUE(fs::exists(prefix_ / rel)) << rel;
  if (sh("command -v desktop-file-validate") == 0)
    EXPECT_EQ(sh("desktop-file-validate '" + (prefix_ / "share/applications/nightfall.desktop").string() + "'"), 0);
}

TEST_F(Installed, RunsFromAnyFolderWithItsOwnAssets) {
  ASSERT_TRUE(installed_);
  fs::path log = prefix_ / "run.log";
  // From the root folder, with no asset override: only the install prefix can supply the assets.
  std::string cmd = "cd / && env -u NIGHTFALL_ASSETS '" + (prefix_ / "bin/nightfall").string() +
                    "' --headless --seconds 2 --scene 1 --store '" + (prefix_ / "s.db").string() + "' --log '" +
                    log.string() + "'";
  ASSERT_EQ(sh(cmd), 0);
  std::string text = slurp(log);
  EXPECT_EQ(text.find("Missing sprite"), std::string::npos);
  EXPECT_EQ(text.find("could not be read"), std::string::npos);
  EXPECT_FALSE(text.empty());
}

}  // namespace
