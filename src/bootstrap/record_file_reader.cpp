// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_file_reader.h"

#include <algorithm>

#include "common/errors.h"

namespace korvex {
namespace {

// Names a sample in messages: 7 gives "sample 7".
std::string Sample(std::int32_t s) {
    return "sample " + std::to_string(s);
}

}  // namespace

// Members are built in declaration order: path_ is filled before file_ opens it, and fields_ reads
// through file_. The limits are clamped to the record set's tables, so a most_individuals of 100
// becomes 72.
RecordFileReader::RecordFileReader(std::string path, RecordLimits limits, const RowKernel& kernel)
    : path_(std::move(path)),
      // A test may lower the limits, never raise them beyond the record set's tables.
      limits_{.most_individuals = std::min(limits.most_individuals, RecordLimits::kMostIndividuals),
              .most_samples = std::min(limits.most_samples, RecordLimits::kMostSamples)},
      file_(path_),
      kernel_(&kernel),
      fields_(file_, kReadBlockBytes, 0, kernel) {
    // The field reader reads nothing before it is asked to.
    if (!file_.is_open()) {
        throw ReadError("The bootstrap record file \"" + path_ +
                        "\" cannot be opened: " + file_.error_text() + ".");
    }
}

void RecordFileReader::Fail(const std::string& problem) const {
    // Every message ends with the field reader's current field offset as the byte.
    throw ReadError("The bootstrap record file \"" + path_ + "\" cannot be read: " + problem +
                    " (byte " + std::to_string(fields_.field_offset()) + ").");
}

// Returns only for kOk and kNotANumber. Every other status ends in Fail, which never returns, so
// no case falls into the next.
void RecordFileReader::Expect(FieldStatus status, const std::string& what) {
    switch (status) {
        case FieldStatus::kOk:
        case FieldStatus::kNotANumber:  // reads as 0
            return;
        case FieldStatus::kEndOfFile:
            Fail("the file ends before " + what);
        case FieldStatus::kOutOfRange:
            Fail(what + " is \"" + std::string(fields_.last_text()) + "\", which is out of range");
        case FieldStatus::kTooLong:
            Fail(what + " is longer than any number can be");
        case FieldStatus::kSystemError:
            Fail(fields_.system_error() + " while reading " + what);
    }
}

std::string RecordFileReader::ReadCondition() {
    // The titles are skipped unread, but a status other than kOk or kNotANumber still fails here.
    Expect(fields_.Skip(), "the first title line");
    Expect(fields_.Skip(), "the second title line");
    Field condition;
    Expect(fields_.Next(condition), "the condition line");
    return std::string(condition.text);
}

std::int32_t RecordFileReader::ReadCount(const std::string& label, const std::string& name,
                                         std::int32_t lowest, std::int32_t highest) {
    Expect(fields_.Skip(), label);
    // count starts at 0, so a count that is no number reads as 0 and then meets the range check:
    // with the default limits, an n of "abc" fails as 0, outside 1..72.
    std::int32_t count = 0;
    Expect(fields_.NextInt32(count), name);
    if (count < lowest || count > highest) {
        Fail(name + " is " + std::to_string(count) + "; it must lie between " +
             std::to_string(lowest) + " and " + std::to_string(highest));
    }
    return count;
}

RecordCounts RecordFileReader::ReadCounts() {
    RecordCounts counts;
    counts.samples = ReadCount("the label of the number of bootstrap samples",
                               "the number of bootstrap samples (B)", 0, limits_.most_samples);
    counts.sample_size = ReadCount("the label of the bootstrap sample size",
                                   "the bootstrap sample size (n)", 1, limits_.most_individuals);
    // Kept so that every sample reads exactly n numbers, which is why ReadCounts must come before
    // any ReadSample.
    sample_size_ = counts.sample_size;
    return counts;
}

void RecordFileReader::ReadCounts(RecordSet& records) {
    const RecordCounts counts = ReadCounts();
    records.Resize(counts.samples, counts.sample_size);
}

void RecordFileReader::ReadSample(RecordSet& records, std::int32_t s) {
    ReadSampleLabel(s);
    ReadSampleAfterLabel(records, s);
}

void RecordFileReader::ReadSampleLabel(std::int32_t s) {
    const FieldStatus status = fields_.Skip();
    // The status is tested first so that the message is built only on failure, not once per
    // sample.
    if (status != FieldStatus::kOk) Expect(status, "the label of " + Sample(s));
}

void RecordFileReader::ReadSampleAfterLabel(RecordSet& records, std::int32_t s) {
    std::int32_t read = 0;
    // read counts the numbers taken before a failure, so a failure at the fourth number names
    // position 4.
    FieldStatus status = fields_.NextInt16Row(row_.data(), sample_size_, read);
    if (status != FieldStatus::kOk) {
        Expect(status,
               "the individual at position " + std::to_string(read + 1) + " of " + Sample(s));
    }
    // The row is stored once the rates are read, or before a failure to read
    // them is told: read back at once, it would wait for the row kernel's
    // last stores to leave the processor.
    bool stored = false;
    // The guard keeps the row to one store, whether a rate fails or all are read.
    const auto store_row = [&] {
        if (!stored) records.StoreIndividuals(s, row_.data());
        stored = true;
    };
    const auto expect = [&](FieldStatus status_of_field, std::string_view what) {
        if (status_of_field == FieldStatus::kOk) return;
        store_row();
        Expect(status_of_field, std::string(what) + Sample(s));
    };
    // For each entry of kRates, a label that must match the expected text, then a double written
    // straight into that rate's cell for sample s.
    for (const RateDescription& column : kRates) {
        expect(fields_.SkipExpected(column.file_label), column.file_label_missing);
        expect(fields_.NextDouble(records.rate(column.rate, s)), column.file_value_missing);
    }
    store_row();
}

void RecordFileReader::ReadTrailer() {
    // The trailer is only skipped; a file that ends early fails naming the field, as in "trailer
    // field 12 of 16".
    for (int k = 1; k <= kTrailerFields; ++k) {
        Expect(fields_.Skip(),
               "trailer field " + std::to_string(k) + " of " + std::to_string(kTrailerFields));
    }
}

}  // namespace korvex
