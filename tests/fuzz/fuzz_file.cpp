// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace korvex::fuzz {

MemoryFile::MemoryFile() : fd_(::memfd_create("korvex-fuzz", MFD_CLOEXEC)) {
    if (fd_ < 0) Violated("memfd_create failed");
}

MemoryFile::~MemoryFile() {
    ::close(fd_);
}

void MemoryFile::Assign(const std::uint8_t* data, std::size_t size) {
    if (::ftruncate(fd_, 0) != 0) Violated("ftruncate failed");
    std::size_t written = 0;
    while (written < size) {
        const ssize_t got =
            ::pwrite(fd_, data + written, size - written, static_cast<off_t>(written));
        if (got <= 0) Violated("pwrite failed");
        written += static_cast<std::size_t>(got);
    }
    ::lseek(fd_, 0, SEEK_SET);
}

std::string MemoryFile::path() const {
    return "/proc/self/fd/" + std::to_string(fd_);
}

void Violated(const std::string& property) {
    std::fprintf(stderr, "property violated: %s\n", property.c_str());
    std::abort();
}

}  // namespace korvex::fuzz
