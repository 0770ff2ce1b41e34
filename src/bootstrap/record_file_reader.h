// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bootstrap/field_reader.h"
#include "bootstrap/file_parts.h"
#include "bootstrap/record_set.h"
#include "platform/read_only_file.h"

namespace korvex {

// How ReadAllSamples ended.
struct SampleReading {
    bool read_to_end = true;                 // false: after_sample stopped it
    std::int32_t read_by_other_threads = 0;  // samples the parts' threads read
};

// An open bootstrap record file, read forward one part at a time into a
// record set: the title and condition lines, the counts B and n, each sample,
// the trailer. Every failure is a ReadError that names the file, the field
// and the byte offset. The file is opened for reading only, and only if it
// is a regular file.
//
// The file's layout, one field per item, separated by "," or line ends:
//     title, title, condition line,
//     label, B, label, n,
//     then per sample: label, n individual numbers, label, R0, label, lambda,
//     and 16 trailer fields.
class RecordFileReader {
  public:
    // The rows of individual numbers are read with `kernel` (tests read with
    // each kernel the processor runs).
    explicit RecordFileReader(std::string path, RecordLimits limits = {},
                              const RowKernel& kernel = FastestRowKernel());
    RecordFileReader(const RecordFileReader&) = delete;
    RecordFileReader& operator=(const RecordFileReader&) = delete;

    // The two titles (skipped) and the condition line.
    std::string ReadCondition();
    // B and n, checked against the limits.
    RecordCounts ReadCounts();
    // The same, and the record set takes them and makes room for B samples.
    void ReadCounts(RecordSet& records);
    // Sample s (1..B): its label, n individual numbers, R0 and lambda, stored
    // straight into the record set.
    void ReadSample(RecordSet& records, std::int32_t s);
    void ReadTrailer();
    // Every sample and the trailer, with the values and the first error that
    // ReadSample and ReadTrailer give one after another; a large file is read
    // in parts by several threads at once. Only the calling thread calls
    // `progress` (the bytes read so far) and `after_sample` (each sample in
    // order, once it is stored; false stops the reading there, before the
    // trailer).
    SampleReading ReadAllSamples(RecordSet& records,
                                 const std::function<void(std::uint64_t)>& progress,
                                 const std::function<bool(std::int32_t)>& after_sample = {},
                                 const ParallelReading& how = {});

    // For readers elsewhere (see file_parts.h), after ReadCounts: the parts
    // of the samples for `how.threads` readers, the first from the first
    // sample on; none when the file is too small to share.
    std::vector<FilePart> PlanParts(const ParallelReading& how);
    // Every sample and the trailer, as ReadAllSamples, where the readers of
    // `parts` are done and have stored their rows in the record set.
    SampleReading ReadSamplesTakingParts(RecordSet& records, const std::vector<FilePart>& parts,
                                         const std::function<void(std::uint64_t)>& progress);

    std::uint64_t size() const { return file_.size(); }
    std::uint64_t bytes_read() const { return fields_.bytes_consumed(); }
    const std::string& path() const { return path_; }

  private:
    static constexpr int kTrailerFields = 16;

    // A label, then a count that must lie in lowest..highest.
    std::int32_t ReadCount(const std::string& label, const std::string& name, std::int32_t lowest,
                           std::int32_t highest);
    void ReadSampleLabel(std::int32_t s);
    void ReadSampleAfterLabel(RecordSet& records, std::int32_t s);
    SampleReading ReadSamplesInOrder(RecordSet& records,
                                     const std::function<void(std::uint64_t)>& progress,
                                     const std::function<bool(std::int32_t)>& after_sample);
    // Reads in order and takes the parts met; `join` is called once before a
    // row that the parts' readers may write is stored, and they are done then.
    SampleReading TakeParts(RecordSet& records, const std::vector<FilePart>& parts,
                            const std::function<void()>& join,
                            const std::function<void(std::uint64_t)>& progress,
                            const std::function<bool(std::int32_t)>& after_sample);
    void Expect(FieldStatus status, const std::string& what);
    [[noreturn]] void Fail(const std::string& problem) const;

    std::string path_;
    RecordLimits limits_;
    ReadOnlyFile file_;
    const RowKernel* kernel_;
    FieldReader fields_;
    std::int32_t sample_size_ = 0;
    std::array<std::int16_t, RecordLimits::kMostIndividuals> row_{};  // the sample being read
};

}  // namespace korvex
