// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh, empty working directory for one test: the game opens its text files by bare name.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

} // namespace vorlan_test
