// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_files.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace korvex::testing {

// Tries new random names until create_directory reports that it made the folder; it returns false
// when the name already exists.
TempDir::TempDir() {
    std::random_device random;
    for (;;) {
        path_ =
            std::filesystem::temp_directory_path() / ("korvex-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner permissions are added back first, so that remove_all can enter and empty the folder
    // even after a test has taken them away; errors are ignored so the destructor does not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(std::string_view name, std::string_view content) const {
    const auto file = path_ / name;
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // The stream is checked after the write, so a failure either to open or to write throws.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file.string();
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream content;
    // Copies the whole file; binary mode keeps CR LF line ends as they are.
    content << in.rdbuf();
    return content.str();
}

std::string DataFile(std::string_view name) {
    // Joins the name onto the KORVEX_TEST_DATA folder.
    return (std::filesystem::path(KORVEX_TEST_DATA) / name).string();
}

}  // namespace korvex::testing
