// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generate_output.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "common/errors.h"
#include "common/utf8_path.h"

namespace korvex::generator {

OutputFile::OutputFile(std::string path) : path_(std::move(path)), temporary_(path_ + ".tmp") {
    // Unbuffered: each write hands a whole block of ours to the system.
    file_.pubsetbuf(nullptr, 0);
    // Clearing errno first means Fail reports the reason of this open, not one left over from an
    // earlier call.
    errno = 0;
    if (file_.open(PathFromUtf8(temporary_), std::ios::out | std::ios::trunc | std::ios::binary) ==
        nullptr) {
        Fail("cannot be created");
    }
}

OutputFile::~OutputFile() {
    // A write still under way uses writing_ and file_, so it must end before they are destroyed;
    // wait() rather than get() keeps a failed write from throwing out of the destructor.
    if (write_.valid()) write_.wait();
    // After a successful Commit, file_ is closed and the file has its own name; otherwise the
    // unfinished temporary is removed.
    if (!file_.is_open()) return;
    file_.close();
    std::error_code ignored;
    std::filesystem::remove(PathFromUtf8(temporary_), ignored);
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
    // Wait() first, so writing_ is no longer being written when the full buffer becomes writing_
    // and the caller gets the other one to fill.
    std::swap(buffer_, writing_);
    // used_ is captured by value because it is reset to 0 just below, before the thread reads it.
    write_ =
        std::async(std::launch::async, [this, used = used_] { WriteAll(writing_.data(), used); });
    used_ = 0;
    // One reservation larger than the buffer grows it: Reserve(10 MB) on the 8 MB buffer resizes
    // it to 10 MB.
    if (buffer_.size() < room) buffer_.resize(room);
}

void OutputFile::WriteAll(const char* at, std::size_t left) {
    errno = 0;
    // The file buffer writes until all is written or the system refuses.
    if (file_.sputn(at, static_cast<std::streamsize>(left)) != static_cast<std::streamsize>(left)) {
        // Thrown on the second thread, the error is kept in write_ and rethrown by the next Wait.
        Fail("cannot be written");
    }
}

void OutputFile::Commit() {
    // Hands the last block, even an empty one, to the writer; Wait then rethrows any failed write.
    Flush(0);
    Wait();
    std::error_code ignored;
    errno = 0;
    if (file_.close() == nullptr) {
        // remove may change errno, so the close's reason is kept for the message.
        const int reason = errno;
        std::filesystem::remove(PathFromUtf8(temporary_), ignored);
        errno = reason;
        Fail("cannot be closed");
    }
    // Replaces a file of that name, on Windows too.
    std::error_code renamed;
    std::filesystem::rename(PathFromUtf8(temporary_), PathFromUtf8(path_), renamed);
    if (renamed) {
        // file_ is already closed here, so the destructor would not remove the temporary.
        std::filesystem::remove(PathFromUtf8(temporary_), ignored);
        throw KorvexError("\"" + temporary_ + "\" cannot be renamed to \"" + path_ +
                          "\": " + renamed.message());
    }
}

}  // namespace korvex::generator
