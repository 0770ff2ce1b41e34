// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvex::testing {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes content to name inside the folder and returns the full path.
    std::string Write(std::string_view name, std::string_view content) const;

  private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
// A file of tests/data.
std::string DataFile(std::string_view name);

}  // namespace korvex::testing
