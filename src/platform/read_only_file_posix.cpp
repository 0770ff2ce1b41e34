// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX implementation of ReadOnlyFile.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/read_only_file.h"

namespace korvex {

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer. Once the
    // file is known to be a regular file, the flag is cleared again, so later reads block as
    // usual.
    const int handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        error_text_ = std::strerror(errno);
        return;
    }
    struct stat info {};
    // The check runs on the opened descriptor rather than on the path, so the file that was
    // checked is the one that will be read.
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        error_text_ =
            S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(handle);
        return;
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(handle, 0, 0, POSIX_FADV_SEQUENTIAL);
    handle_ = handle;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (is_open()) ::close(static_cast<int>(handle_));
}

std::ptrdiff_t ReadOnlyFile::ReadAt(std::uint64_t offset, char* into, std::size_t bytes,
                                    std::string& problem) const {
    // pread carries the offset with each call and leaves the descriptor's own position alone,
    // which is what lets several threads read at once. A call interrupted by a signal (EINTR) is
    // simply made again.
    for (;;) {
        const ssize_t got =
            ::pread(static_cast<int>(handle_), into, bytes, static_cast<off_t>(offset));
        if (got >= 0) return got;
        if (errno != EINTR) {
            problem = std::strerror(errno);
            return -1;
        }
    }
}

}  // namespace korvex
