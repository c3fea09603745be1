#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/uuid.hpp"

namespace foundation {
namespace {

namespace fs = std::filesystem;

class TemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velloquin-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

using FileRead = TemporaryFolder;
using AtomicWrite = TemporaryFolder;

TEST_F(FileRead, ReturnsTheWholeContent) {
  const std::string content(200'000, 'x');
  std::ofstream(root_ / "big") << content;
  auto bytes = readFile(root_ / "big");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(bytes.value(), content);
}

TEST_F(FileRead, ReportsThePosixDomainAndErrno) {
  ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0600), 0);
  const std::pair<fs::path, int> cases[] = {
      {root_ / "missing", ENOENT},
      {root_ / "missing" / "deeper", ENOENT},
      {root_, EISDIR},
      {root_ / "pipe", EINVAL},  // never blocks waiting for a writer
  };
  for (const auto& [path, code] : cases) {
    auto bytes = readFile(path);
    ASSERT_FALSE(bytes.ok()) << path;
    EXPECT_EQ(bytes.error(), (FileError{"NSPOSIXErrorDomain", code})) << path;
  }
}

TEST_F(FileRead, RefusesFilesAboveTheLimitBeforeReadingThem) {
  // Sparse: huge on paper, nothing on disk. Reading it whole would exhaust memory.
  const fs::path huge = root_ / "huge";
  std::ofstream(huge).close();
  fs::resize_file(huge, std::uint64_t{64} << 30);
  fs::create_symlink(huge, root_ / "link");
  std::ofstream(root_ / "small") << "12345";
  struct Case {
    fs::path path;
    std::uint64_t limit;
    bool read;
  };
  const Case cases[] = {
      {huge, kReadFileLimit, false},
      {root_ / "link", kReadFileLimit, false},
      {root_ / "small", 5, true},
      {root_ / "small", 4, false},
  };
  for (const Case& c : cases) {
    auto bytes = readFile(c.path, c.limit);
    EXPECT_EQ(bytes.ok(), c.read) << c.path << " " << c.limit;
    if (!bytes.ok()) {
      EXPECT_EQ(bytes.error(), FileError::posix(EFBIG)) << c.path;
    }
  }
}

TEST_F(AtomicWrite, CreatesMissingFoldersAndReplacesWholeFiles) {
  const fs::path target = root_ / "a" / "b" / "state.json";
  ASSERT_EQ(writeFileAtomically(target, "first"), std::nullopt);
  ASSERT_EQ(writeFileAtomically(target, "second, longer"), std::nullopt);
  EXPECT_EQ(readFile(target).value(), "second, longer");
  // No temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1);
}

TEST_F(AtomicWrite, FailureLeavesTheOldFileAndNoTemporary) {
  const fs::path target = root_ / "state.json";
  ASSERT_EQ(writeFileAtomically(target, "old"), std::nullopt);
  // A folder in the way of the rename makes the write fail after the data was written.
  fs::create_directory(root_ / "blocked");
  std::ofstream(root_ / "blocked" / "keep") << "x";
  auto error = writeFileAtomically(root_ / "blocked", "new");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->domain, "NSPOSIXErrorDomain");
  EXPECT_EQ(readFile(target).value(), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), {}), 2);
}

TEST_F(AtomicWrite, FailsWhenTheFolderCannotBeCreated) {
  std::ofstream(root_ / "file") << "x";
  auto error = writeFileAtomically(root_ / "file" / "sub" / "state.json", "x");
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, ENOTDIR);
}

TEST(UUID, HasTheStandardUpperCaseVersion4Form) {
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = UUID().uuidString();
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(UUID, WritesBytesInOrder) {
  const UUID fixed({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76,
                    0x54, 0x32, 0x10});
  EXPECT_EQ(fixed.uuidString(), "01234567-89AB-CDEF-FEDC-BA9876543210");
}

}  // namespace
}  // namespace foundation
