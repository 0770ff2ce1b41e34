// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/report_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/errors.h"
#include "common/utf8_path.h"

namespace korvex {

// The 64 KiB buffer is installed before open(). file_ is set only after the open succeeds, so a
// failed open leaves the object with nothing to close or remove.
ReportFile::ReportFile(std::string path, IfUnfinished if_unfinished)
    : path_(std::move(path)), if_unfinished_(if_unfinished) {
    auto open = std::make_unique<OpenFile>();
    open->file.pubsetbuf(open->buffer, OpenFile::kBufferBytes);
    // errno is cleared first, so an open that fails without setting it gives a message with no
    // system reason rather than a stale one.
    errno = 0;
    if (open->file.open(PathFromUtf8(path_), std::ios::out | std::ios::trunc | std::ios::binary) ==
        nullptr) {
        Fail("cannot be created", errno);
    }
    file_ = std::move(open);
}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept {
    if (this != &other) {
        // The report this object held is discarded first, and deleted under kRemove, before the
        // other one's file, path and setting are taken over.
        Abandon();
        file_ = std::move(other.file_);
        path_ = std::move(other.path_);
        if_unfinished_ = other.if_unfinished_;
    }
    return *this;
}

ReportFile::~ReportFile() {
    Abandon();
}

void ReportFile::Abandon() noexcept {
    // After Close or a move, file_ is empty, so a report finished by Close is never removed here.
    if (!file_) return;
    file_.reset();
    std::error_code ignored;
    if (if_unfinished_ == IfUnfinished::kRemove)
        std::filesystem::remove(PathFromUtf8(path_), ignored);
}

void ReportFile::Write(std::string_view text) {
    // Writing after Close, or on a default-constructed report, throws "is not open".
    if (!file_) Fail("is not open", 0);
    errno = 0;
    if (file_->file.sputn(text.data(), static_cast<std::streamsize>(text.size())) !=
        static_cast<std::streamsize>(text.size())) {
        Fail("cannot be written", errno);
    }
}

void ReportFile::Close() {
    if (!file_) return;
    // The file is taken out of file_ first, so whatever Close then throws, the destructor no
    // longer touches the file.
    const std::unique_ptr<OpenFile> open = std::move(file_);
    errno = 0;
    const bool flushed = open->file.pubsync() == 0;
    // The flush's errno is kept apart because close() may overwrite it. Both steps run before
    // either failure throws.
    const int flush_error = errno;
    errno = 0;
    const bool closed = open->file.close() != nullptr;
    if (!flushed) Fail("cannot be written", flush_error);
    if (!closed) Fail("cannot be closed", errno);
}

// Fail("cannot be written", 0) gives: The report file "r.csv" cannot be written.
void ReportFile::Fail(std::string_view what, int error_number) const {
    std::string message = "The report file \"" + path_ + "\" " + std::string(what);
    if (error_number != 0) message += ": " + std::string(std::strerror(error_number));
    message += '.';
    throw ReportWriteError(message);
}

}  // namespace korvex
