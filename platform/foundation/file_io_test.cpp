/*
 * Exercises file reading, atomic writes, descriptor ownership, lock files, German error words and
 * UUIDs. Each fixture test runs in its own fresh temporary folder, which is removed afterwards.
 * Most tests loop over case tables and stream the case into the failure message.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/atomic_write.hpp"
#include "platform/foundation/file_lock.hpp"
#include "platform/foundation/file_read.hpp"
#include "platform/foundation/json_on_demand.hpp"
#include "platform/foundation/unique_fd.hpp"
#include "platform/foundation/uuid.hpp"

namespace foundation {
namespace {

namespace fs = std::filesystem;

class TemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "file-io-test-XXXXXX").string();
    // `mkdtemp` rewrites the XXXXXX in place, so `pattern` then holds the created folder's name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

using FileRead = TemporaryFolder;
using AtomicWrite = TemporaryFolder;
using Descriptors = TemporaryFolder;
using FileLockTest = TemporaryFolder;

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
  // 64 << 30 bytes is 64 GiB, far above `kReadFileLimit`, yet no disk blocks are used.
  fs::resize_file(huge, std::uint64_t{64} << 30);
  // The link checks that the size limit applies to the file the link points at.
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

TEST_F(FileRead, ReadsForParsingIntoOneReusedBufferWithRoomAfterTheBytes) {
  // Larger, smaller and empty files in turn: each read gives exactly its file's bytes,
  // and a document read from them sees nothing of what an earlier, longer file left.
  struct Case {
    std::string content;
    bool document;
    std::vector<std::string> keys;
  };
  // The cases go from long to short so that bytes left over in a reused buffer would show up. An
  // empty file and an unclosed object both read fine but are not documents.
  const Case cases[] = {
      {std::string(70'000, ' ') + R"({"a": 1})", true, {"a"}},
      {R"({"b": 2})", true, {"b"}},
      {"", false, {}},
      {R"({"c": 3)", false, {}},
      {std::string(200'000, ' ') + "{}", true, {}},
  };
  for (const Case& c : cases) {
    std::ofstream(root_ / "doc.json") << c.content;
    FileIdentity identity;
    auto bytes = json::readFileForParsing(root_ / "doc.json", identity);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes.value(), c.content);
    EXPECT_EQ(identity, *fileIdentity(root_ / "doc.json"));
    std::vector<std::string> keys;
    const auto read = json::readObjectDocument(bytes.value(), [&](json::Value& root) {
      json::forEachField(root, [&](std::string_view key, json::Value& v) {
        keys.emplace_back(key);
        json::skip(v);
      });
    });
    EXPECT_EQ(read.ok(), c.document) << c.content.size();
    if (c.document) {
      EXPECT_EQ(keys, c.keys) << c.content.size();
    }
  }
  FileIdentity identity;
  EXPECT_EQ(json::readFileForParsing(root_ / "missing", identity).error(), FileError::posix(ENOENT));
  // A limit of 10 is below the last file's 200,002 bytes, so the read is refused with EFBIG.
  EXPECT_EQ(json::readFileForParsing(root_ / "doc.json", identity, 10).error(), FileError::posix(EFBIG));
  json::releaseThreadBuffers();
  // After the thread's buffers are released, a read still works by allocating again.
  EXPECT_TRUE(json::readFileForParsing(root_ / "doc.json", identity).ok());
}

TEST_F(FileRead, KeepsRoomForSteadyDocumentsAndGivesItBackWhenTheyShrink) {
  const auto readAndParse = [&](const std::string& content) {
    std::ofstream(root_ / "doc.json", std::ios::trunc) << content;
    FileIdentity identity;
    auto bytes = json::readFileForParsing(root_ / "doc.json", identity);
    ASSERT_TRUE(bytes.ok());
    EXPECT_TRUE(json::readObjectDocument(bytes.value(), [](json::Value& root) { json::skip(root); }).ok());
  };
  // 24 << 20 is 24 MiB of 'x', wrapped in a JSON string.
  const std::string large = R"({"a": ")" + std::string(24 << 20, 'x') + R"("})";
  readAndParse(large);
  const std::size_t kept = json::threadBufferBytes();
  EXPECT_GE(kept, large.size());
  readAndParse(large);
  // Reading a same-sized document again must reuse the kept buffer without growing it.
  EXPECT_EQ(json::threadBufferBytes(), kept);
  readAndParse(R"({"a": "x"})");
  // After a tiny document, the kept buffer must shrink below 1 MiB.
  EXPECT_LT(json::threadBufferBytes(), std::size_t{1} << 20);
}

TEST_F(AtomicWrite, CreatesMissingFoldersAndReplacesWholeFiles) {
  const fs::path target = root_ / "a" / "b" / "state.json";
  ASSERT_TRUE(writeFileAtomically(target, "first").ok());
  ASSERT_TRUE(writeFileAtomically(target, "second, longer").ok());
  EXPECT_EQ(readFile(target).value(), "second, longer");
  // No temporary file stays behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1);
}

TEST_F(AtomicWrite, FailureLeavesTheOldFileAndNoTemporary) {
  const fs::path target = root_ / "state.json";
  ASSERT_TRUE(writeFileAtomically(target, "old").ok());
  // A folder in the way of the rename makes the write fail after the data was written.
  fs::create_directory(root_ / "blocked");
  std::ofstream(root_ / "blocked" / "keep") << "x";
  // The target is a non-empty folder, so renaming the finished temporary over it fails.
  const auto written = writeFileAtomically(root_ / "blocked", "new");
  ASSERT_TRUE(written.failed());
  EXPECT_EQ(written.error().domain, "NSPOSIXErrorDomain");
  EXPECT_EQ(readFile(target).value(), "old");
  // The root still holds exactly `state.json` and `blocked`.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), {}), 2);
}

TEST_F(AtomicWrite, FailsWhenTheFolderCannotBeCreated) {
  std::ofstream(root_ / "file") << "x";
  const auto written = writeFileAtomically(root_ / "file" / "sub" / "state.json", "x");
  ASSERT_TRUE(written.failed());
  // A regular file sits where a folder is needed, so creating the folders fails with ENOTDIR.
  EXPECT_EQ(written.error().code, ENOTDIR);
}

TEST_F(AtomicWrite, NextWriterRemovesOnlyItsOwnAbandonedTemporaries) {
  const std::string uuid = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";
  enum class Kind { file, folder, link };
  struct Case {
    std::string name;
    Kind kind;
    int ageSeconds;
    bool removed;
  };
  // Only hidden regular files ending in ".<upper-case UUID>.tmp" and old enough are removed. Young
  // files, lower-case UUIDs, folders, links and other suffixes stay.
  const Case cases[] = {
      {".state.json." + uuid + ".tmp", Kind::file, 120, true},
      {".1772442900000-" + uuid + ".json." + uuid + ".tmp", Kind::file, 3600, true},
      {".state.json." + uuid + ".tmp", Kind::file, 10, false},  // its writer may be busy still
      {".keep." + uuid + ".tmp", Kind::folder, 120, false},
      {".link." + uuid + ".tmp", Kind::link, 120, false},
      {"visible." + uuid + ".tmp", Kind::file, 120, false},
      {".state.json.tmp", Kind::file, 120, false},
      {".state.json.3f2504e0-4f89-41d3-9a0c-0305e82c3301.tmp", Kind::file, 120, false},
      {".state.json." + uuid + ".json", Kind::file, 120, false},
  };
  for (const Case& c : cases) {
    const fs::path folder = root_ / "case";
    fs::create_directory(folder);
    const fs::path path = folder / c.name;
    switch (c.kind) {
      case Kind::file: std::ofstream(path) << "half"; break;
      case Kind::folder: fs::create_directory(path); break;
      case Kind::link: fs::create_symlink(root_ / "elsewhere", path); break;
    }
    // Access and modification times are both set `ageSeconds` back. AT_SYMLINK_NOFOLLOW ages the
    // link itself rather than its target.
    const timespec age[2] = {{std::time(nullptr) - c.ageSeconds, 0}, {std::time(nullptr) - c.ageSeconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), age, AT_SYMLINK_NOFOLLOW), 0) << c.name;

    ASSERT_TRUE(writeFileAtomically(folder / "state.json", "{}").ok());
    // `symlink_status` is used so that a dangling link still counts as existing.
    EXPECT_EQ(!fs::exists(fs::symlink_status(path)), c.removed) << c.name;
    EXPECT_EQ(readFile(folder / "state.json").value(), "{}");
    fs::remove_all(folder);
  }
}

// `F_GETFD` fails on a descriptor that is not open.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST_F(Descriptors, AreClosedOnceByTheirOneOwner) {
  const int raw = ::open(root_.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(raw, 0);
  {
    UniqueFd first(raw);
    UniqueFd second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(second.get(), raw);
    UniqueFd third;
    third = std::move(second);
    EXPECT_TRUE(isOpen(raw));
  }
  // Only `third` still owned the descriptor, and leaving the scope closed it.
  EXPECT_FALSE(isOpen(raw));
  UniqueFd failed(::open((root_ / "missing").c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_FALSE(failed);
  // Closing an owner holding a failed open returns 0 without doing anything.
  EXPECT_EQ(failed.close(), 0);

  UniqueFd closing(::open(root_.c_str(), O_RDONLY | O_CLOEXEC));
  const int fd = closing.get();
  EXPECT_EQ(closing.close(), 0);
  EXPECT_FALSE(closing);
  EXPECT_FALSE(isOpen(fd));
}

TEST_F(Descriptors, ALockFileIsMadeWithTheModeAskedForAndALinkIsRefused) {
  // With umask 022, the default mode yields 0644, while the explicit 0600 is unaffected.
  const mode_t before = ::umask(022);
  {
    const FileLock shared(root_ / "shared.lock");
    const FileLock own(root_ / "own.lock", 0600);
    EXPECT_TRUE(shared.held() && own.held());
  }
  ::umask(before);
  EXPECT_EQ(fs::status(root_ / "shared.lock").permissions(), fs::perms(0644));
  EXPECT_EQ(fs::status(root_ / "own.lock").permissions(), fs::perms(0600));

  fs::create_symlink(root_ / "elsewhere", root_ / "planted.lock");
  const FileLock planted(root_ / "planted.lock");
  EXPECT_FALSE(planted.held());
  ASSERT_TRUE(planted.outcome().failed());
  EXPECT_EQ(planted.outcome().error(), FileError::posix(ELOOP));
  EXPECT_EQ(planted.outcome().error().description(), "zu viele symbolische Verweise");
  // The link's target was not created, so the lock open did not follow the link.
  EXPECT_FALSE(fs::exists(root_ / "elsewhere"));
}

TEST(FileErrorWords, SayInGermanWhatWentWrong) {
  const std::pair<FileError, std::string> cases[] = {
      {FileError::posix(ENOENT), "nicht vorhanden"},
      {FileError::posix(EACCES), "keine Berechtigung"},
      {FileError::posix(EPERM), "keine Berechtigung"},
      {FileError::posix(ENOSPC), "kein Platz mehr frei"},
      {FileError::posix(EXDEV), "Systemfehler " + std::to_string(EXDEV)},
      {FileError{"OtherDomain", 7}, "OtherDomain 7"},
  };
  for (const auto& [error, words] : cases) {
    EXPECT_EQ(error.description(), words) << error.domain << ' ' << error.code;
    if (error.domain == FileError::kPOSIXDomain) {
      EXPECT_EQ(systemErrorText(error.code), words);
    }
  }
}

// A holder that hangs (stopped, stuck) must not keep every later writer waiting for ever.
TEST_F(FileLockTest, GivesUpAfterItsPatienceWhileAnotherHoldsIt) {
  using namespace std::chrono_literals;
  const fs::path file = root_ / "state.lock";
  auto holder = std::make_optional<FileLock>(file, 0666, 0ms);  // a lock nobody holds is had at once
  ASSERT_TRUE(holder->held());

  const FileLock busy(file, 0666, 20ms);  // its own open file, so it is kept out as another process is
  EXPECT_FALSE(busy.held());
  EXPECT_TRUE(busy.timedOut());
  // Running out of patience reports EWOULDBLOCK and sets `timedOut`.
  EXPECT_EQ(busy.outcome().error(), FileError::posix(EWOULDBLOCK));

  // Let go while the next one waits (or before it starts): it has it.
  std::thread release([&] { holder.reset(); });
  const FileLock next(file, 0666, 60s);
  release.join();
  EXPECT_TRUE(next.held());
  EXPECT_FALSE(next.timedOut());
}

TEST(UUID, HasTheStandardUpperCaseVersion4Form) {
  // The version digit must be 4 and the variant digit one of 8, 9, A or B, all in upper case.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = UUID().uuidString();
    ASSERT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  // 1000 generated strings must all be distinct.
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(UUID, WritesBytesInOrder) {
  const UUID fixed({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76,
                    0x54, 0x32, 0x10});
  // The 16 bytes appear in order as upper-case hex, grouped 4-2-2-2-6.
  EXPECT_EQ(fixed.uuidString(), "01234567-89AB-CDEF-FEDC-BA9876543210");
}

}  // namespace
}  // namespace foundation
