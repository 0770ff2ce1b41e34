// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/condition_line.h"
#include "bootstrap/file_parts.h"
#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

class RecordFileReader;

struct ReadOptions {
    ConditionCorrection correction = ConditionCorrection::kNone;
    RecordLimits limits{};  // the programs keep the defaults; tests lower them
};

// The condition line (the file's third line) alone, for a front end that
// asks its user about a refused line before the file is read. Throws
// ReadError when the file cannot be opened or has no such line.
std::string ReadConditionLine(const std::string& path);

// The first four lines: the condition line as written, and B and n checked
// as a reading checks them (a count that is no number reads as 0), whatever
// the condition line says. A front end that asks about a refused condition
// line asks so only of a file that begins as a bootstrap record file does;
// any other (an image, an empty file) is a ReadError naming the place.
struct RecordFileHeader {
    std::string condition;
    RecordCounts counts;
};
RecordFileHeader ReadRecordFileHeader(const std::string& path);

// Reads the whole file: its condition line (corrected as the options say),
// B and n, every sample and the trailer. Large files are read in parts, one
// thread per core. Throws ReadError naming the file, the place and the value,
// ConditionLineError, or Cancelled when `progress` asks to stop
// (Stage::kReading, in bytes).
RecordSet ReadRecordFile(const std::string& path, const ReadOptions& options, Progress& progress);

// ReadRecordFile in steps, for a front end whose readers of a large file's
// parts are not threads of its own (the page's workers; file_parts.h):
// the header, then the parts are read elsewhere and stored in the record
// set, then every sample in order, taking the parts read.
class PartedRecordFileReading {
  public:
    // Opens the file; throws ReadError when it cannot be opened.
    PartedRecordFileReading(const std::string& path, const ReadOptions& options);
    PartedRecordFileReading(const PartedRecordFileReading&) = delete;
    PartedRecordFileReading& operator=(const PartedRecordFileReading&) = delete;
    ~PartedRecordFileReading();

    // The condition line (corrected as the options say) and B and n into
    // `records`, which makes room for the samples; and the parts of the
    // samples for `how.threads` readers, the first from the first sample on:
    // none when the file is too small to share. Throws as ReadRecordFile.
    std::vector<FilePart> ReadHeader(RecordSet& records, const ParallelReading& how);
    // Every sample and the trailer, with the values and the first error of
    // ReadRecordFile, once the parts' readers are done and their rows stored.
    // Answers how many samples were taken from the parts.
    std::int32_t ReadSamples(RecordSet& records, const std::vector<FilePart>& parts,
                             Progress& progress);

  private:
    std::unique_ptr<RecordFileReader> file_;
    ReadOptions options_;
};

}  // namespace korvex
