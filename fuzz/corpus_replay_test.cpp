// Every input in the fuzz corpora, each one a seed or an input that once crashed, hung
// or ran slow, goes through its target again: what was mended stays mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "fuzz/fuzz_target.hpp"

namespace velloquin::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kCorpora = VELLOQUIN_FUZZ_CORPUS;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(FuzzCorpus, EveryTargetHasACorpusAndEveryCorpusATarget) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(kCorpora)) {
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  std::set<std::string> names;
  for (const auto& [name, target] : targets()) names.insert(name);
  EXPECT_EQ(folders, names);
  EXPECT_GE(names.size(), 7u);
}

TEST(FuzzCorpus, EveryInputRunsThroughItsTargetQuickly) {
  for (const auto& [name, target] : targets()) {
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(kCorpora / name)) inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    EXPECT_FALSE(inputs.empty()) << name;
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      const auto start = std::chrono::steady_clock::now();
      target(contents(input));  // a crash or broken promise ends the test program
      // Generous for slow machines and sanitizers; an unbounded loop takes far longer.
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
  }
}

}  // namespace
}  // namespace velloquin::fuzz
