// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh, empty working directory for one test (the game opens its text files by bare name),
// and an environment variable set for one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vorlan_test {

class WorkDir : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        std::string path = (std::filesystem::temp_directory_path() / "vorlan-XXXXXX").string();
        ASSERT_NE(mkdtemp(path.data()), nullptr);
        dir_ = path;
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }

  private:
    std::filesystem::path home_;
    std::filesystem::path dir_;
};

// Sets an environment variable (null unsets it) while it lives and puts the old value back.
class EnvValue {
  public:
    EnvValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvValue() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    EnvValue(const EnvValue&) = delete;
    EnvValue& operator=(const EnvValue&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace vorlan_test
