// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvex::fuzz {

// An in-memory file (memfd) that holds the fuzzer's bytes, reachable by an
// fd and by a path, so that readers see a real regular file without touching
// the disk. Compiled to WebAssembly, a file of the temporary folder.
class MemoryFile {
  public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the content; the read position goes back to the start.
    void Assign(const std::uint8_t* data, std::size_t size);
    int fd() const { return fd_; }
    std::string path() const;

  private:
    int fd_ = -1;
    std::string path_;
};

// Aborts with a message: the fuzzer reports it as a finding with its input.
[[noreturn]] void Violated(const std::string& property);

}  // namespace korvex::fuzz
