// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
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
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    [[noreturn]] void Fail(std::string_view what, int error_number) const;
    void Abandon() noexcept;

    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    IfUnfinished if_unfinished_ = IfUnfinished::kRemove;
};

}  // namespace korvex
