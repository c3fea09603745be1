// Test helpers: a temporary folder removed afterwards, environment variables and the
// host identity set for one test and restored after it, and the environment of a child
// program kept inside a temporary home.
//
//   TemporaryFolder home;
//   ScopedHostIdentity identity;             // the names of kTestIdentity
//   ScopedEnvironment environment;
//   environment.set("XDG_CONFIG_HOME", (home.path() / "config").string());
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgetcenter/host_identity.hpp"

extern char** environ;

namespace platform::testing {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "widgetkit-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const auto& [name, old] : saved_) {
      if (old) {
        ::setenv(name.c_str(), old->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  /// Absent unsets the variable.
  void set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.count(name)) {
      const char* old = ::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

/// Names no product has, so a test sees where the identity reaches.
inline const widgetkit::HostIdentity kTestIdentity{"ClockWidgets", "Clock Widgets", "clock-widgets", "clockctl"};

class ScopedHostIdentity {
 public:
  explicit ScopedHostIdentity(widgetkit::HostIdentity identity = kTestIdentity) : previous_(widgetkit::hostIdentity()) {
    widgetkit::adoptHostIdentity(std::move(identity));
  }
  ScopedHostIdentity(const ScopedHostIdentity&) = delete;
  ScopedHostIdentity& operator=(const ScopedHostIdentity&) = delete;
  ~ScopedHostIdentity() { widgetkit::adoptHostIdentity(previous_); }

 private:
  widgetkit::HostIdentity previous_;
};

/// This process's environment for a child program, with HOME and the XDG folders
/// inside `home` (the runtime folder is `home`/run, which the caller creates) and the
/// zone Europe/Berlin.
inline std::vector<std::string> environmentInside(const std::filesystem::path& home) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "TZ" && name.rfind("XDG_", 0) != 0 && name != "HOME") env.push_back(entry);
  }
  env.push_back("HOME=" + home.string());
  env.push_back("XDG_DATA_HOME=" + (home / "data").string());
  env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
  env.push_back("XDG_STATE_HOME=" + (home / "state").string());
  env.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
  env.push_back("TZ=Europe/Berlin");
  return env;
}

}  // namespace platform::testing
