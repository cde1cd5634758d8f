/*
 * Gives each test a private directory tree by redirecting four environment variables into it, and
 * puts the environment back afterwards. SetUp records the old values before it sets new ones;
 * TearDown deletes the tree and replays that record. A derived fixture that overrides either must
 * call the base version too.
 */
#pragma once
// Points the registry, the user's special folders and the temporary folder ($TMPDIR) at a fresh
// folder for each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class RegistryFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "FG_MACHINE_REGISTRY", "TMPDIR"}) {
      const char* value = std::getenv(name);
      // An unset variable is kept as nullopt, so TearDown can unset it again instead of leaving it
      // as an empty string.
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    // temp_directory_path reads TMPDIR, so this has to run before TMPDIR is redirected below.
    Dir = std::filesystem::temp_directory_path() /
          ("widgets_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Dir / "config");
    std::filesystem::create_directories(Dir / "share");
    std::filesystem::create_directories(Dir / "tmp");
    setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (Dir / "share").c_str(), 1);
    setenv("FG_MACHINE_REGISTRY", (Dir / "machine" / "registry.ini").c_str(), 1);
    setenv("TMPDIR", (Dir / "tmp").c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(Dir);
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  std::filesystem::path UserRegistry() const { return Dir / "config" / "forcegauge" / "registry.ini"; }

  std::filesystem::path Dir;

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
