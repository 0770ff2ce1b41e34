// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvex {

// What a reader asks a file for at a time. In the browser every read of a
// chosen file is a slice of it that costs milliseconds whatever its size, so
// there the blocks are large; elsewhere a megabyte keeps system calls rare.
#if defined(__EMSCRIPTEN__)
inline constexpr std::size_t kReadBlockBytes = std::size_t{16} << 20;
#else
inline constexpr std::size_t kReadBlockBytes = std::size_t{1} << 20;
#endif

// A file opened for reading only: the one place where the engine calls the
// operating system for its input. Each system has its own
// read_only_file_<system>.cpp; the path is UTF-8 on every one.
class ReadOnlyFile {
  public:
    // Opens `path` if it is a regular file, without waiting for a writer (a
    // FIFO would block an ordinary open). On failure the file is not open and
    // error_text() says why ("No such file or directory", "it is a folder,
    // not a file").
    explicit ReadOnlyFile(const std::string& path);
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    bool is_open() const { return handle_ != kNoHandle; }
    std::uint64_t size() const { return size_; }

    // Reads up to `bytes` bytes from `offset` into `into` and returns how
    // many; 0 at the end of the file. On failure returns -1 and says why in
    // `problem`. Several threads may read at once.
    std::ptrdiff_t ReadAt(std::uint64_t offset, char* into, std::size_t bytes,
                          std::string& problem) const;
    // Why the file could not be opened.
    const std::string& error_text() const { return error_text_; }

  private:
    // A file descriptor or a Windows HANDLE; -1 is neither (it is what
    // CreateFileW returns on failure).
    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t handle_ = kNoHandle;
    std::uint64_t size_ = 0;
    std::string error_text_;
};

}  // namespace korvex
