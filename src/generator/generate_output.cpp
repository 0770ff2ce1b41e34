// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generate_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/errors.h"

namespace korvex::generator {
namespace {

// Read and write for the owner, read for everyone else: a data file others
// may analyse.
constexpr mode_t kFileMode = 0644;

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), temporary_(path_ + ".tmp") {
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd_ < 0) Fail("cannot be created");
}

OutputFile::~OutputFile() {
    if (write_.valid()) write_.wait();
    if (fd_ < 0) return;
    ::close(fd_);
    std::remove(temporary_.c_str());
}

void OutputFile::Fail(const std::string& what) const {
    throw KorvexError("\"" + temporary_ + "\" " + what + ": " + std::strerror(errno));
}

void OutputFile::Append(std::string_view text) {
    char* at = Reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    Advance(at + text.size());
}

void OutputFile::Wait() {
    if (write_.valid()) write_.get();  // rethrows a failed write
}

void OutputFile::Flush(std::size_t room) {
    Wait();
    std::swap(buffer_, writing_);
    write_ =
        std::async(std::launch::async, [this, used = used_] { WriteAll(writing_.data(), used); });
    used_ = 0;
    if (buffer_.size() < room) buffer_.resize(room);
}

void OutputFile::WriteAll(const char* at, std::size_t left) const {
    while (left > 0) {
        const ssize_t wrote = ::write(fd_, at, left);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            Fail("cannot be written");
        }
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

void OutputFile::Commit() {
    Flush(0);
    Wait();
    if (::close(fd_) != 0) {
        fd_ = -1;
        std::remove(temporary_.c_str());
        Fail("cannot be closed");
    }
    fd_ = -1;
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        const int reason = errno;
        std::remove(temporary_.c_str());
        errno = reason;
        throw KorvexError("\"" + temporary_ + "\" cannot be renamed to \"" + path_ +
                          "\": " + std::strerror(errno));
    }
}

}  // namespace korvex::generator
