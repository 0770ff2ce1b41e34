// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace korvex {

// What becomes of a report that is destroyed before Close(), that is when a
// run fails while the report is being written.
enum class IfUnfinished {
    kRemove,  // a report is whole or not there at all
    kKeep,    // the report grows by whole entries: keep those written
};

// A report file, created anew (an existing file of that name is replaced) and
// written sequentially. Every failure to create, write or close it is a
// ReportWriteError naming the path and the system's reason. A report that a
// failing run leaves unfinished is removed or kept as `if_unfinished` says;
// either way the file is closed on every way out.
class ReportFile {
  public:
    ReportFile() = default;
    explicit ReportFile(std::string path, IfUnfinished if_unfinished = IfUnfinished::kRemove);
    ReportFile(ReportFile&&) noexcept = default;
    ReportFile& operator=(ReportFile&&) noexcept;
    ~ReportFile();

    void Write(std::string_view text);
    // Flushes and closes; throws if the data did not reach the file.
    void Close();

    const std::string& path() const { return path_; }

  private:
    // A file buffer opened by a std::filesystem::path: the one way of the
    // standard library to open a UTF-8 name on Windows as well. On the heap,
    // so that a move leaves the buffer where the file buffer points.
    struct OpenFile {
        static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;
        std::filebuf file;
        char buffer[kBufferBytes];
    };
    [[noreturn]] void Fail(std::string_view what, int error_number) const;
    void Abandon() noexcept;

    std::string path_;
    std::unique_ptr<OpenFile> file_;
    IfUnfinished if_unfinished_ = IfUnfinished::kRemove;
};

}  // namespace korvex
