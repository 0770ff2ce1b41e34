// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_file_loading.h"

#include "bootstrap/record_file_reader.h"

namespace korvex {

std::string ReadConditionLine(const std::string& path) {
    // Opens with the default limits and reads only the two titles and the condition line.
    RecordFileReader file(path);
    return file.ReadCondition();
}

RecordFileHeader ReadRecordFileHeader(const std::string& path) {
    RecordFileReader file(path);
    RecordFileHeader header;
    header.condition = file.ReadCondition();
    // The counts are checked against the default limits, so a B or n outside them throws ReadError
    // here.
    header.counts = file.ReadCounts();
    return header;
}

RecordSet ReadRecordFile(const std::string& path, const ReadOptions& options, Progress& progress) {
    RecordSet records;
    records.set_path(path);
    RecordFileReader file(path, options.limits);
    // The reader only moves forward, so the condition line, the counts and the samples must be
    // read in this order.
    records.set_condition(CheckedCondition(file.ReadCondition(), options.correction));
    file.ReadCounts(records);
    // Each report passes the bytes read so far and the file size on to Advance.
    file.ReadAllSamples(records, [&](std::uint64_t bytes) {
        Advance(progress, Stage::kReading, bytes, file.size());
    });
    return records;
}

PartedRecordFileReading::PartedRecordFileReading(const std::string& path,
                                                 const ReadOptions& options)
    : file_(std::make_unique<RecordFileReader>(path, options.limits)), options_(options) {}

// Defined here, where RecordFileReader is a complete type, so that the unique_ptr member can
// destroy it.
PartedRecordFileReading::~PartedRecordFileReading() = default;

std::vector<FilePart> PartedRecordFileReading::ReadHeader(RecordSet& records,
                                                          const ParallelReading& how) {
    records.set_path(file_->path());
    records.set_condition(CheckedCondition(file_->ReadCondition(), options_.correction));
    file_->ReadCounts(records);
    // The parts are planned from where the counts end, so ReadHeader comes before the parts are
    // read elsewhere and before ReadSamples.
    return file_->PlanParts(how);
}

std::int32_t PartedRecordFileReading::ReadSamples(RecordSet& records,
                                                  const std::vector<FilePart>& parts,
                                                  Progress& progress) {
    const auto report = [&](std::uint64_t bytes) {
        Advance(progress, Stage::kReading, bytes, file_->size());
    };
    return file_->ReadSamplesTakingParts(records, parts, report).read_by_other_threads;
}

}  // namespace korvex
