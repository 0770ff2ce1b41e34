// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/report_file.h"

#include <cerrno>
#include <cstring>

#include "common/errors.h"

namespace korvex {

ReportFile::ReportFile(std::string path, IfUnfinished if_unfinished)
    : path_(std::move(path)), if_unfinished_(if_unfinished) {
    errno = 0;
    file_.reset(std::fopen(path_.c_str(), "wb"));
    if (!file_) Fail("cannot be created", errno);
    std::setvbuf(file_.get(), nullptr, _IOFBF, 1 << 16);
}

ReportFile& ReportFile::operator=(ReportFile&& other) noexcept {
    if (this != &other) {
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
    if (!file_) return;
    file_.reset();
    if (if_unfinished_ == IfUnfinished::kRemove) std::remove(path_.c_str());
}

void ReportFile::Write(std::string_view text) {
    if (!file_) Fail("is not open", 0);
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size()) {
        Fail("cannot be written", errno);
    }
}

void ReportFile::Close() {
    if (!file_) return;
    std::FILE* f = file_.release();
    errno = 0;
    const bool flushed = std::fflush(f) == 0;
    const int flush_error = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed) Fail("cannot be written", flush_error);
    if (!closed) Fail("cannot be closed", errno);
}

void ReportFile::Fail(std::string_view what, int error_number) const {
    std::string message = "The report file \"" + path_ + "\" " + std::string(what);
    if (error_number != 0) message += ": " + std::string(std::strerror(error_number));
    message += '.';
    throw ReportWriteError(message);
}

}  // namespace korvex
