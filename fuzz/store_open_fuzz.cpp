// libFuzzer target for opening a save on a damaged file. The input patches a real store file (a few
// balances, lists and settings of each type, written by the store itself): its first two bytes give
// the length the file is cut to (or not), then each three bytes set one byte (two of offset, one of
// value). Whatever the file holds, opening must not crash, must keep a file the game can save to,
// and what is saved afterwards must read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace {

namespace fs = std::filesystem;

std::string dir, path, templateBytes;

void clearDir() {
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // NF_FUZZ_LOG=1 shows the store's log lines, to see why an input failed.
  eng::log::setEcho(std::getenv("NF_FUZZ_LOG") != nullptr);
  dir = (fs::temp_directory_path() / ("nf_store_fuzz_" + std::to_string(getpid()))).string();
  fs::create_directories(dir);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(dir, ec);
  });
  path = dir + "/prefs.db";
  {
    auto s = eng::PrefStore::open(path);
    s->setInt("Dollars", 812);
    s->setInt("Samples", 4);
    s->setInt("Wave", 12);
    s->setFloat("Operator_Exp", 0.375f);
    s->setString("Player_Equipped_Weapons", "5,9,");
    s->setString("Inventory", "3,12,17,");
    for (int i = 0; i < 40; ++i) s->setFloat("W" + std::to_string(i) + "_Exp", i / 40.0f);
    s->flush();
  }
  std::ifstream in(path, std::ios::binary);
  templateBytes.assign(std::istreambuf_iterator<char>(in), {});
  clearDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes = templateBytes;
  if (size >= 2) {
    const size_t cut = (static_cast<size_t>(data[0]) << 8 | data[1]) * 8;
    if (cut < bytes.size()) bytes.resize(cut);
    for (size_t i = 2; i + 3 <= size && !bytes.empty(); i += 3) {
      const size_t at = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) % bytes.size();
      bytes[at] = static_cast<char>(data[i + 2]);
    }
  }
  clearDir();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  {
    auto s = eng::PrefStore::open(path);
    // Damaged or not, the game gets a store it can save to.
    if (!s->persistent() || s->inUseElsewhere()) std::abort();
    s->getInt("Dollars", 500);
    s->getFloat("Operator_Exp");
    s->getString("Inventory");
    s->setInt("Dollars", 901);
    s->setString("Check", "after");
    if (!s->flush()) std::abort();
  }
  auto again = eng::PrefStore::open(path);
  if (again->getInt("Dollars") != 901 || again->getString("Check") != "after") std::abort();
  return 0;
}
