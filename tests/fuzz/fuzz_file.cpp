// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_file.h"

#include <cstdio>
#include <cstdlib>

#if defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>

#include <random>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace korvex::fuzz {

#if defined(__EMSCRIPTEN__)
namespace {
// Unique among the fuzzers that run at once (emscripten's getpid is always 42).
std::string TemporaryPath(int made) {
    // Drawn once per process, so the files this process makes share it and only the count tells
    // them apart.
    static const unsigned run = std::random_device{}();
    return "/tmp/korvex-fuzz-" + std::to_string(run) + "-" + std::to_string(made);
}
}  // namespace

MemoryFile::MemoryFile() {
    static int made = 0;
    const std::string path = TemporaryPath(++made);
    // O_TRUNC empties any file already left under the same name.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) Violated("cannot make " + path);
    path_ = path;
}

MemoryFile::~MemoryFile() {
    ::close(fd_);
    ::unlink(path_.c_str());
}
#else
// The memfd has no name on disk; the /proc/self/fd path lets readers open it by path while fd_
// stays open.
MemoryFile::MemoryFile() : fd_(::memfd_create("korvex-fuzz", MFD_CLOEXEC)) {
    if (fd_ < 0) Violated("memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
    ::close(fd_);
}
#endif

void MemoryFile::Assign(const std::uint8_t* data, std::size_t size) {
    // Truncating first drops the tail of a longer earlier input.
    if (::ftruncate(fd_, 0) != 0) Violated("ftruncate failed");
    std::size_t written = 0;
    // pwrite may write fewer bytes than asked, so each pass continues from the offset reached.
    while (written < size) {
        const ssize_t got =
            ::pwrite(fd_, data + written, size - written, static_cast<off_t>(written));
        // A write of zero bytes would loop forever, so it fails like an error.
        if (got <= 0) Violated("pwrite failed");
        written += static_cast<std::size_t>(got);
    }
    ::lseek(fd_, 0, SEEK_SET);
}

std::string MemoryFile::path() const {
    return path_;
}

void Violated(const std::string& property) {
    std::fprintf(stderr, "property violated: %s\n", property.c_str());
    std::abort();
}

}  // namespace korvex::fuzz
