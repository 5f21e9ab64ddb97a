// Assets are listed from the build's manifest (a phone package has no folders to list), read through
// SDL's file layer, and the manifest matches the assets folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace {

namespace fs = std::filesystem;

class AssetManifest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = eng::Resources::assetRoot();
    root_ = fs::path(::testing::TempDir()) / "nf_manifest_root";
    fs::remove_all(root_);
    for (const char* f : {"sprites/ui/a.svg", "sprites/ui/deep/b.svg", "sprites/fx/c.svg", "data/d.json"}) {
      fs::create_directories((root_ / f).parent_path());
      std::ofstream(root_ / f) << "text of " << f;
    }
    eng::Resources::setAssetRoot(root_.string());
  }
  void TearDown() override {
    eng::Resources::setAssetRoot(old_);
    fs::remove_all(root_);
  }
  std::string old_;
  fs::path root_;
};

using List = std::vector<std::string>;

TEST_F(AssetManifest, AManifestIsTheListWhereOneExistsAndTheFoldersOtherwise) {
  // No manifest: the folders are listed.
  EXPECT_EQ(eng::Resources::list("sprites/ui", ".svg", true), (List{"sprites/ui/a.svg", "sprites/ui/deep/b.svg"}));
  EXPECT_EQ(eng::Resources::list("sprites/ui", ".svg", false), (List{"sprites/ui/a.svg"}));

  // With one, only what it names counts, whatever the folders hold (a package has no folders).
  std::ofstream(root_ / "manifest.txt") << "# generated\nsprites/ui/a.svg\nsprites/ui/gone.svg\ndata/d.json\n";
  eng::Resources::reloadManifest();
  EXPECT_EQ(eng::Resources::list("sprites/ui", ".svg", true), (List{"sprites/ui/a.svg", "sprites/ui/gone.svg"}));
  EXPECT_EQ(eng::Resources::list("", ".json", true), (List{"data/d.json"}));
  EXPECT_EQ(eng::Resources::list("sprites/u", ".svg", true), List{});  // a folder is a whole name

  std::string text;
  ASSERT_TRUE(eng::Resources::readText("data/d.json", text));
  EXPECT_EQ(text, "text of data/d.json");
  EXPECT_FALSE(eng::Resources::readText("data/none.json", text));
}

TEST(AssetManifestOfTheBuild, NamesEveryAssetFileAndNothingElse) {
  std::ifstream in(std::string(NF_BINARY_DIR) + "/assets.manifest");
  ASSERT_TRUE(in);
  List listed;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) listed.push_back(line);
  List onDisk;
  fs::path assets = fs::path(NF_SOURCE_DIR) / "assets";
  for (auto& e : fs::recursive_directory_iterator(assets))
    if (e.is_regular_file() && e.path().filename() != "README.md")
      onDisk.push_back(fs::relative(e.path(), assets).generic_string());
  std::sort(onDisk.begin(), onDisk.end());
  EXPECT_EQ(listed, onDisk);
}

}  // namespace
