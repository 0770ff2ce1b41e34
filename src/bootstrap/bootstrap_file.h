#pragma once

#include <cstdint>
#include <string>

#include "bootstrap/field_reader.h"
#include "bootstrap/lifetabl.h"

namespace korvex {

// An open bootstrap record file, read forward one part at a time: the title
// and condition line, the counts B and n, each sample, the trailer. Every
// failure is a ReadError that names the file, the field and the byte offset.
// The file is opened for reading only, and only if it is a regular file.
class BootstrapFile {
public:
    explicit BootstrapFile(std::string path, Limits limits = {});
    BootstrapFile(const BootstrapFile&) = delete;
    BootstrapFile& operator=(const BootstrapFile&) = delete;
    ~BootstrapFile();

    // Fields 1 to 3: two titles (skipped) and the condition line.
    std::string ReadCondition();
    // Fields 4 to 7: B into BootCount and n into BootSampleSize, checked
    // against the limits; makes room for B samples.
    void ReadCounts(lifetabl& lt);
    // Sample s (1..B): its label, n individual numbers, R0 and lambda, stored
    // straight into their slots.
    void ReadSample(lifetabl& lt, std::int32_t s);
    // The 16 trailer fields.
    void ReadTrailer();

    std::uint64_t size() const { return size_; }
    std::uint64_t bytes_read() const { return fields_.bytes_consumed(); }
    const std::string& path() const { return path_; }

private:
    void Expect(FieldStatus status, const std::string& what);
    [[noreturn]] void Fail(const std::string& problem) const;
    std::string Sample(std::int32_t s) const;

    std::string path_;
    Limits limits_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    FieldReader fields_;
    std::int32_t sample_size_ = 0;
};

}  // namespace korvex
