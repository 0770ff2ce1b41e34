/*
 * Reads a bootstrap record file forward, field by field, through a FieldReader on a descriptor
 * opened in the constructor and closed in the destructor. Because the reader never goes back,
 * callers must take the parts in file order: ReadCondition, ReadCounts, ReadSample for s = 1..B,
 * then ReadTrailer. Every field status passes through Expect, which turns any failure into a
 * ReadError through Fail, naming the field and the reader's byte offset. ReadCounts stores n in
 * sample_size_, and ReadSample reads that many individuals per sample.
 */
#include "bootstrap/bootstrap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors.h"

namespace korvex {
namespace {

// Opens without waiting for a writer (a FIFO would block an ordinary open)
// and accepts regular files only.
int OpenRegularFile(const std::string& path, std::uint64_t& size, std::string& problem) {
    // O_NONBLOCK lets the open return at once even for a FIFO with no writer; the flag is cleared
    // again once the file proves regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        problem = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // If fstat fails, info stays zeroed, so S_ISDIR is false and the message says the path is not
    // a regular file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

// On failure the descriptor is already closed, so a throw here leaks nothing and the constructor
// never finishes.
int OpenOrThrow(const std::string& path, std::uint64_t& size) {
    std::string problem;
    const int fd = OpenRegularFile(path, size, problem);
    if (fd < 0) {
        throw ReadError("The bootstrap record file \"" + path + "\" cannot be opened: " +
                        problem + ".");
    }
    return fd;
}

}  // namespace

// path_ is declared before fd_ because OpenOrThrow reads it, and fd_ is declared before fields_
// because the reader is built on it.
BootstrapFile::BootstrapFile(std::string path, Limits limits)
    : path_(std::move(path)), limits_(limits), fd_(OpenOrThrow(path_, size_)), fields_(fd_) {}

BootstrapFile::~BootstrapFile() { ::close(fd_); }

void BootstrapFile::Fail(const std::string& problem) const {
    throw ReadError("The bootstrap record file \"" + path_ + "\" cannot be read: " + problem +
                    " (byte " + std::to_string(fields_.field_offset()) + ").");
}

std::string BootstrapFile::Sample(std::int32_t s) const {
    return "sample " + std::to_string(s);
}

// Fail never returns, so the failing cases need no break and never fall through into one another.
void BootstrapFile::Expect(FieldStatus status, const std::string& what) {
    switch (status) {
        case FieldStatus::kOk:
        case FieldStatus::kNotANumber:  // reads as 0
            return;
        case FieldStatus::kEndOfFile:
            Fail("the file ends before " + what);
        case FieldStatus::kOutOfRange:
            Fail(what + " is \"" + std::string(fields_.last_text()) +
                 "\", which is out of range");
        case FieldStatus::kTooLong:
            Fail(what + " is longer than any number can be");
        case FieldStatus::kSystemError:
            Fail(std::string(std::strerror(fields_.system_error())) + " while reading " + what);
    }
}

std::string BootstrapFile::ReadCondition() {
    Expect(fields_.Skip(), "the first title line");
    Expect(fields_.Skip(), "the second title line");
    Field condition;
    Expect(fields_.Next(condition), "the condition line");
    return std::string(condition.text);
}

// Both counts are checked before any is stored, so a bad B or n leaves lt untouched. With
// MaxBootSamples 1000, B = 1000 passes and B = 1001 fails; B = 0 is allowed, but n must be at
// least 1.
void BootstrapFile::ReadCounts(lifetabl& lt) {
    Expect(fields_.Skip(), "the label of the number of bootstrap samples");
    std::int32_t samples = 0;
    Expect(fields_.NextInt32(samples), "the number of bootstrap samples (B)");
    if (samples < 0 || samples > limits_.MaxBootSamples) {
        Fail("the number of bootstrap samples (B) is " + std::to_string(samples) +
             "; it must lie between 0 and " + std::to_string(limits_.MaxBootSamples));
    }
    Expect(fields_.Skip(), "the label of the bootstrap sample size");
    std::int32_t size = 0;
    Expect(fields_.NextInt32(size), "the bootstrap sample size (n)");
    if (size < 1 || size > limits_.MaxIndividuals) {
        Fail("the bootstrap sample size (n) is " + std::to_string(size) +
             "; it must lie between 1 and " + std::to_string(limits_.MaxIndividuals));
    }
    lt.BootCount = samples;
    lt.BootSampleSize = size;
    sample_size_ = size;
    lt.EnsureSamples(samples);
}

// Each status is tested here before Expect is called, so the message string is built only when a
// field fails, not once per field. The individuals go into row s from slot 1, and a failure after
// three good numbers names position 4.
void BootstrapFile::ReadSample(lifetabl& lt, std::int32_t s) {
    FieldStatus status = fields_.Skip();
    if (status != FieldStatus::kOk) Expect(status, "the label of " + Sample(s));
    std::int16_t* individuals = lt.BootIndividualTable.row(static_cast<std::size_t>(s));
    std::int32_t read = 0;
    status = fields_.NextInt16Row(individuals + 1, sample_size_, read);
    if (status != FieldStatus::kOk) {
        Expect(status, "the individual at position " + std::to_string(read + 1) + " of " + Sample(s));
    }
    status = fields_.Skip();
    if (status != FieldStatus::kOk) Expect(status, "the R0 label of " + Sample(s));
    status = fields_.NextDouble(lt.BootR0(s));
    if (status != FieldStatus::kOk) Expect(status, "the R0 of " + Sample(s));
    status = fields_.Skip();
    if (status != FieldStatus::kOk) Expect(status, "the lambda label of " + Sample(s));
    status = fields_.NextDouble(lt.BootLambda(s));
    if (status != FieldStatus::kOk) Expect(status, "the lambda of " + Sample(s));
}

// Each of the 16 fields is skipped unread, and a short file is reported as, for example, trailer
// field 5 of 16.
void BootstrapFile::ReadTrailer() {
    for (int k = 1; k <= 16; ++k) {
        Expect(fields_.Skip(), "trailer field " + std::to_string(k) + " of 16");
    }
}

}  // namespace korvex
