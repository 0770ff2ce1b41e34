// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <fstream>
#include <future>
#include <string>
#include <string_view>
#include <vector>

namespace korvex::generator {

// A file written through one large buffer under a temporary name
// (path + ".tmp") and given its own name only when complete, so a reader
// never meets a half-written file. An unfinished file is removed. Failures
// throw KorvexError naming the file and the system's reason. A full
// buffer is written by a second thread while the caller fills the other one:
// copying into the page cache takes about as long as making the text.
class OutputFile {
  public:
    explicit OutputFile(std::string path);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile();

    // Room for `bytes` more bytes at the end of the buffer; write them there
    // and pass the end to Advance.
    char* Reserve(std::size_t bytes) {
        if (buffer_.size() - used_ < bytes) Flush(bytes);
        return buffer_.data() + used_;
    }
    void Advance(char* end) { used_ = static_cast<std::size_t>(end - buffer_.data()); }
    void Append(std::string_view text);

    // Writes what is left and renames the file to its own name.
    void Commit();

  private:
    // Large enough that each write moves a big block at once; two of them cost
    // little memory beside a file of hundreds of megabytes.
    static constexpr std::size_t kBufferBytes = std::size_t{8} << 20;

    void Flush(std::size_t room);
    void Wait();
    void WriteAll(const char* at, std::size_t left);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string path_;
    std::string temporary_;
    std::filebuf file_;
    std::vector<char> buffer_ = std::vector<char>(kBufferBytes);
    std::vector<char> writing_ = std::vector<char>(kBufferBytes);
    std::future<void> write_;  // the write of writing_, while one is under way
    std::size_t used_ = 0;
};

}  // namespace korvex::generator
