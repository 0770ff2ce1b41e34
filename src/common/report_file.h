#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace korvex {

// A report file, created anew (an existing file of that name is replaced) and
// written sequentially. Every failure to create, write or close it is a
// ReportWriteError naming the path and the system's reason. The destructor
// closes what is still open, so a report is flushed on every way out.
class ReportFile {
public:
    ReportFile() = default;
    explicit ReportFile(std::string path);
    ReportFile(ReportFile&&) noexcept = default;
    ReportFile& operator=(ReportFile&&) noexcept;
    ~ReportFile();

    void Write(std::string_view text);
    // Flushes and closes; throws if the data did not reach the file.
    void Close();

    bool is_open() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    [[noreturn]] void Fail(std::string_view what, int error_number) const;

    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace korvex
