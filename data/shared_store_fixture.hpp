// Test fixture: a temporary data home and a test bundle, so store code finds its shared
// folder under a fresh temporary directory. Restores the environment afterwards.
//
//   class MyTest : public velloquin::SharedStoreFixture {};
//   TEST_F(MyTest, Reads) { writeShared("snapshot.json", "{}"); … }
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/bundle.hpp"

namespace velloquin {

class SharedStoreFixture : public ::testing::Test {
 protected:
  static constexpr const char* kGroup = "group.test";

  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* old = ::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velloquin-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataHome_ = pattern;
    ::setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
    useGroup(kGroup);
  }

  void TearDown() override {
    foundation::Bundle::setMain(std::nullopt);
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    std::filesystem::remove_all(dataHome_);
  }

  /// Installs a main bundle whose group setting is `value` (any JSON; null removes the key).
  void useGroup(const nlohmann::json& value) {
    nlohmann::json info = nlohmann::json::object();
    if (!value.is_null()) info["VelloquinAppGroup"] = value;
    foundation::Bundle::setMain(foundation::Bundle(info));
  }

  std::filesystem::path container() const { return dataHome_ / "group-containers" / kGroup; }
  std::filesystem::path shared() const { return container() / "Widgets"; }

  void writeShared(const std::string& name, const std::string& content) const {
    std::filesystem::create_directories(shared());
    std::ofstream(shared() / name, std::ios::binary) << content;
  }

  std::filesystem::path dataHome_;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace velloquin
