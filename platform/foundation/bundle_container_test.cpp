/*
 * Tests container paths, container redirects and the main bundle. The container path is expected
 * under XDG_DATA_HOME when it is absolute, otherwise under HOME/.local/share, with
 * "group-containers/<id>" appended. A redirect replaces that path while it lives, and redirects
 * nest.
 */
#include <atomic>
#include <cstdlib>
#include <thread>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/bundle.hpp"
#include "platform/foundation/group_container.hpp"

namespace foundation {
namespace {

// Saves XDG_DATA_HOME and HOME before each test, then restores them or unsets them if they were
// absent, because the tests change the process environment.
class Environment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

using GroupContainer = Environment;

TEST_F(GroupContainer, LivesUnderTheDataHome) {
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  ::setenv("HOME", "/home/user", 1);
  EXPECT_EQ(containerURL("group.a"), std::filesystem::path("/data/home/group-containers/group.a"));

  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(containerURL("group.a"),
            std::filesystem::path("/home/user/.local/share/group-containers/group.a"));
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(containerURL("group.a"),
            std::filesystem::path("/home/user/.local/share/group-containers/group.a"));
}

// An unset or empty HOME, with no data home, gives no container at all.
TEST_F(GroupContainer, WithoutAHomeThereIsNone) {
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(containerURL("group.a"), std::nullopt);
  ::setenv("HOME", "", 1);
  EXPECT_EQ(containerURL("group.a"), std::nullopt);
}

TEST_F(GroupContainer, RefusesIdentifiersThatLeaveTheContainersFolder) {
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  using namespace std::string_literals;
  // The `s` suffix keeps the embedded NUL in "group\0.a"; a plain literal would end at it and test
  // only "group".
  for (const std::string& id : {""s, "."s, ".."s, "../group.a"s, "a/b"s, "/etc"s, "a/../.."s,
                                "group\0.a"s, "group.a/"s}) {
    EXPECT_EQ(containerURL(id), std::nullopt) << id;
  }
  // Dots inside a name are ordinary.
  EXPECT_TRUE(containerURL("..group").has_value());
  EXPECT_TRUE(containerURL("group...a").has_value());
}

// Destroying the inner redirect brings back the outer one, and destroying the outer one restores
// the usual path.
TEST_F(GroupContainer, ARedirectHoldsOnlyWhileItLivesAndNests) {
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  const std::filesystem::path usual("/data/home/group-containers/group.a");
  {
    ContainerRedirect demo("/run/demo-1");
    EXPECT_EQ(containerURL("group.a"), std::filesystem::path("/run/demo-1"));
    EXPECT_EQ(containerURL("../x"), std::nullopt);  // still refused
    {
      ContainerRedirect inner("/run/demo-2");
      EXPECT_EQ(containerURL("group.a"), std::filesystem::path("/run/demo-2"));
    }
    EXPECT_EQ(containerURL("group.a"), std::filesystem::path("/run/demo-1"));
  }
  EXPECT_EQ(containerURL("group.a"), usual);
}

TEST_F(GroupContainer, ALookupOnAnotherThreadSeesOneWholeAnswerWhileRedirectsComeAndGo) {
  ::setenv("XDG_DATA_HOME", "/data/home", 1);
  const std::filesystem::path usual("/data/home/group-containers/group.a");
  // Long enough that a torn or freed path would not pass for one of the two answers.
  const std::filesystem::path scratch("/run/user/1000/velloquin-widgets/demo-12345/" + std::string(200, 'x'));
  std::atomic<bool> done{false};
  std::atomic<int> strange{0};
  std::thread worker([&] {
    while (!done) {
      const auto answer = containerURL("group.a");
      if (answer != usual && answer != scratch) ++strange;
    }
  });
  // Each iteration creates and destroys one redirect, so the worker's lookups run while redirects
  // appear and vanish 2000 times.
  for (int i = 0; i < 2000; ++i) ContainerRedirect demo(scratch);
  done = true;
  worker.join();
  EXPECT_EQ(strange, 0);
}

// setMain() affects the whole process, so the test ends by restoring the generated dictionary with
// std::nullopt.
TEST(Bundle, MainIsTheGeneratedDictionaryUntilReplaced) {
  const auto generated = Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
  ASSERT_TRUE(generated.has_value());
  EXPECT_TRUE(generated->is_string());

  Bundle::setMain(Bundle({{"CFBundleShortVersionString", 42}, {"Other", "x"}}));
  EXPECT_EQ(Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString"), nlohmann::json(42));
  EXPECT_EQ(Bundle::main().objectForInfoDictionaryKey("Missing"), std::nullopt);

  Bundle::setMain(std::nullopt);
  EXPECT_EQ(Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString"), generated);
}

TEST(Bundle, ADictionaryThatIsNoObjectIsEmpty) {
  // A JSON array is not an object, so it is stored as an empty dictionary and key "0" finds
  // nothing.
  EXPECT_EQ(Bundle(nlohmann::json::array({1, 2})).objectForInfoDictionaryKey("0"), std::nullopt);
}

}  // namespace
}  // namespace foundation
