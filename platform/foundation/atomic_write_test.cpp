#include "platform/foundation/atomic_write.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace foundation {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class AtomicFileWrite : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "atomic-write-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_F(AtomicFileWrite, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  const fs::path target = folder / "state.json";
  ASSERT_FALSE(writeFileAtomically(target, "erste Fassung, etwas länger"));
  ASSERT_FALSE(writeFileAtomically(target, "zweite"));
  EXPECT_EQ(readAll(target), "zweite");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileWrite, FailureKeepsTheOldFile) {
  const fs::path target = folder / "state.json";
  ASSERT_FALSE(writeFileAtomically(target, "alt"));

  // A file in the place of a folder on the way cannot become that folder.
  std::ofstream(folder / "plain") << "x";
  EXPECT_EQ(writeFileAtomically(folder / "plain" / "state.json", "neu"), FileError::posix(ENOTDIR));

  // A folder in the target's place cannot be replaced by a file.
  fs::create_directory(folder / "taken");
  EXPECT_TRUE(writeFileAtomically(folder / "taken", "neu"));
  EXPECT_TRUE(fs::is_directory(folder / "taken"));
  EXPECT_EQ(readAll(target), "alt");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST_F(AtomicFileWrite, ReadersNeverSeeATornFile) {
  const fs::path target = folder / "state.json";
  const std::string a(64 * 1024, 'a');
  const std::string b(96 * 1024, 'b');
  ASSERT_FALSE(writeFileAtomically(target, a));

  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 200; ++i) (void)writeFileAtomically(target, i % 2 ? a : b);
    done = true;
  });
  int torn = 0;
  while (!done) {
    const std::string seen = readAll(target);
    if (seen != a && seen != b) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace foundation
