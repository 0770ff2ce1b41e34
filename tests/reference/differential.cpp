// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference/differential.h"

#include <bit>
#include <cstring>
#include <vector>

#include "bootstrap/field_reader.h"
#include "bootstrap/record_file_reader.h"
#include "common/errors.h"
#include "reference/reference_reader.h"

namespace korvex::reference {
namespace {

// The bits of a double (memcpy for std::bit_cast, which emscripten's C++
// library lacks).
std::uint64_t BitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Maps the reference reader's status onto the program reader's status, so the two can be compared
// with ==.
FieldStatus Expected(NumberStatus status) {
    switch (status) {
        case NumberStatus::kOk:
            return FieldStatus::kOk;
        case NumberStatus::kNotANumber:
            return FieldStatus::kNotANumber;
        case NumberStatus::kOutOfRange:
            return FieldStatus::kOutOfRange;
        case NumberStatus::kTooLong:
            return FieldStatus::kTooLong;
    }
    // Reached only by a value outside the four enumerators of the switch.
    return FieldStatus::kOk;
}

// Compares bytes rather than using ==, so a NaN matches only a NaN with the same bits, and -0
// differs from +0.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A not-a-number field still counts as read: its value is compared, and in a row it does not stop
// the row. Out-of-range, too-long and end-of-file statuses carry no value.
bool Read(FieldStatus status) {
    return status == FieldStatus::kOk || status == FieldStatus::kNotANumber;
}

// Cuts the text to 80 bytes, so a message about a field megabytes long stays short.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text.substr(0, 80)) + "\"";
}

// Reads one field as a 16-bit integer, or as a 32-bit one when wide, with both readers held to the
// same bounds. For example, "32768" must be out of range for both when 16-bit, and read as 32768
// for both when wide.
std::string CompareInteger(FieldReader& reader, const Field& field, bool wide) {
    const std::int64_t low = wide ? INT32_MIN : -32768;
    const std::int64_t high = wide ? INT32_MAX : 32767;
    std::int64_t expected = 0;
    const FieldStatus expected_status = Expected(ReadInteger(field, low, high, expected));
    std::int64_t value = 0;
    FieldStatus status = FieldStatus::kOk;
    // The type of v picks the NextInt overload, and with it the width the program reader checks.
    if (wide) {
        std::int32_t v = 0;
        status = reader.NextInt(v);
        value = v;
    } else {
        std::int16_t v = 0;
        status = reader.NextInt(v);
        value = v;
    }
    if (status != expected_status) return "integer status differs for " + Quoted(field.text);
    if (Read(status) && value != expected) {
        return "integer " + Quoted(field.text) + " reads " + std::to_string(value) + ", not " +
               std::to_string(expected);
    }
    return "";
}

// Fields fields[first..first + count) read as one row of 16-bit numbers;
// `first` moves past the fields the row read, and past the one it failed at.
std::string CompareRow(FieldReader& reader, const std::vector<Field>& fields, std::size_t& first,
                       std::int32_t count, std::uint64_t end_of_file) {
    std::vector<std::int16_t> expected;
    FieldStatus expected_status = FieldStatus::kOk;
    std::uint64_t failed_at = 0;
    // Collects what the reference gives for the row: it stops early at the first field that fails,
    // or at the end of the fields, and records the byte where that happened.
    for (std::size_t k = first; expected.size() < static_cast<std::size_t>(count); ++k) {
        if (k == fields.size()) {
            expected_status = FieldStatus::kEndOfFile;
            failed_at = end_of_file;
            break;
        }
        std::int64_t value = 0;
        expected_status = Expected(ReadInteger(fields[k], -32768, 32767, value));
        if (!Read(expected_status)) {
            failed_at = fields[k].offset;
            break;
        }
        // Resets a not-a-number status to kOk, since only a failing field changes the status of
        // the whole row.
        expected_status = FieldStatus::kOk;
        expected.push_back(static_cast<std::int16_t>(value));
    }
    // Filled with -1 so that any slot the reader did not write shows up; only the first
    // expected.size() slots are compared after the resize.
    std::vector<std::int16_t> values(static_cast<std::size_t>(count), -1);
    std::int32_t read = -1;
    const FieldStatus status = reader.NextInt16Row(values.data(), count, read);
    const std::string row =
        "the row of " + std::to_string(count) + " from field " + std::to_string(first + 1);
    if (status != expected_status) return row + ": status differs";
    if (read != static_cast<std::int32_t>(expected.size())) return row + ": count read differs";
    values.resize(expected.size());
    if (values != expected) return row + ": values differ";
    // On a failure, the reader must point at the failing field, or at the end of the file when the
    // fields ran out.
    if (status != FieldStatus::kOk && reader.field_offset() != failed_at) {
        return row + ": fails at byte " + std::to_string(reader.field_offset()) + ", not " +
               std::to_string(failed_at);
    }
    // For example, with first = 5 and a row of 72 whose tenth field fails, 9 values are read and
    // first becomes 15, just past the failing field. At the end of the file, first passes
    // fields.size(), which ends the loop in CompareFields.
    first += expected.size() + (status != FieldStatus::kOk ? 1 : 0);
    return "";
}

std::string CompareDouble(FieldReader& reader, const Field& field) {
    double expected = 0;
    const FieldStatus expected_status = Expected(ReadDouble(field, expected));
    double value = 0;
    const FieldStatus status = reader.NextDouble(value);
    if (status != expected_status) return "number status differs for " + Quoted(field.text);
    // Doubles must match bit for bit, not just compare equal.
    if (Read(status) && !SameBits(value, expected))
        return "number " + Quoted(field.text) + " reads differently";
    return "";
}

std::string CompareText(FieldReader& reader, const Field& field, bool keep) {
    korvex::Field got;
    // Reads the field's text when keep is set, and otherwise only skips over it.
    const FieldStatus status = keep ? reader.Next(got) : reader.Skip();
    if (status != FieldStatus::kOk)
        return "the field at byte " + std::to_string(field.offset) + " is not read";
    // A truncated text is not compared: the reader kept only part of the field.
    if (keep && !got.truncated && got.text != field.text)
        return "text differs for " + Quoted(field.text);
    return "";
}

std::string CompareSamples(const RecordSet& records, const Record& expected) {
    // Walks only the samples the reference stored (sample numbers start at 1). After a failure
    // this is the samples completed before it, which the program's reader must also have stored
    // identically.
    for (std::size_t k = 0; k < expected.r0.size(); ++k) {
        const auto s = static_cast<std::int32_t>(k + 1);
        const std::string sample = " of sample " + std::to_string(s);
        for (std::int32_t p = 1; p <= expected.sample_size; ++p) {
            if (records.individual(s, p) !=
                expected.individuals[k][static_cast<std::size_t>(p - 1)]) {
                return "individual " + std::to_string(p) + sample + " differs";
            }
        }
        if (!SameBits(records.r0(s), expected.r0[k])) return "R0" + sample + " differs";
        if (!SameBits(records.lambda(s), expected.lambda[k])) return "lambda" + sample + " differs";
    }
    return "";
}

// The byte offset an error message names, or the problem with the message.
std::string ErrorByte(const std::string& message, const std::string& path, std::uint64_t& byte) {
    if (message.find("\"" + path + "\"") == std::string::npos)
        return "error without the path: " + message;
    // Takes the last "(byte " in the message; at + 6 skips those six characters, so "(byte 1234)"
    // yields 1234.
    const auto at = message.rfind("(byte ");
    if (at == std::string::npos) return "error without a byte offset: " + message;
    byte = std::stoull(message.substr(at + 6));
    return "";
}

}  // namespace

std::string CompareFields(std::string_view bytes, const std::string& path, std::size_t block_bytes,
                          std::uint64_t mix, const RowKernel& kernel) {
    const std::vector<Field> fields = SplitFields(bytes);
    ReadOnlyFile file(path);
    if (!file.is_open()) return "the file cannot be opened: " + file.error_text();
    FieldReader reader(file, block_bytes, 0, kernel);
    // The top seven bits of mix give the row length, 0 to 127.
    const auto row = static_cast<std::int32_t>(mix >> 57);
    for (std::size_t k = 0; k < fields.size();) {
        std::string problem;
        // Two bits per field, repeating every 32 fields. For example, mix 0x15 makes fields 1 to 3
        // kind 1 and the rest kind 0; with a row length of 0, the kind-1 fields are read one
        // 16-bit integer at a time.
        const std::uint64_t kind = (mix >> (2 * (k % 32))) & 3u;
        // CompareRow advances k itself, so the offset checks below, which apply to one field, are
        // skipped for a row.
        if (kind == 1 && row >= 2) {
            problem = CompareRow(reader, fields, k, row, bytes.size());
            if (!problem.empty()) return problem;
            continue;
        }
        switch (kind) {
            case 0:
                // The text is kept for two fields in three and skipped for the third, so both Next
                // and Skip are exercised.
                problem = CompareText(reader, fields[k], k % 3 != 0);
                break;
            case 1:
                problem = CompareInteger(reader, fields[k], false);
                break;
            case 2:
                problem = CompareInteger(reader, fields[k], true);
                break;
            default:
                problem = CompareDouble(reader, fields[k]);
                break;
        }
        if (!problem.empty()) return "field " + std::to_string(k + 1) + ": " + problem;
        // After each read, field_offset names where that field began. It must equal the
        // reference's offset, lie within the file and exceed the previous field's offset.
        const std::uint64_t offset = reader.field_offset();
        if (offset != fields[k].offset) {
            return "field " + std::to_string(k + 1) + " begins at byte " + std::to_string(offset) +
                   ", not " + std::to_string(fields[k].offset);
        }
        if (offset > bytes.size()) return "a field begins beyond the end of the file";
        if (k > 0 && offset <= fields[k - 1].offset) return "field offsets do not increase";
        ++k;
    }
    korvex::Field after;
    // Once every field is consumed, the reader must report end of file, placed exactly at the
    // file's size.
    if (reader.Next(after) != FieldStatus::kEndOfFile) return "a field beyond the last one";
    if (reader.field_offset() != bytes.size()) return "the end of the file is not at its size";
    return "";
}

std::string CompareRecordFile(std::string_view bytes, const std::string& path,
                              const RecordLimits& limits, const RowKernel& kernel) {
    const Record expected = ReadRecordFile(bytes, limits);
    RecordSet records;
    std::string condition;
    try {
        // Reads in the order the reader requires: the condition line, the counts, every sample
        // from 1 to B, then the trailer.
        RecordFileReader file(path, limits, kernel);
        condition = file.ReadCondition();
        file.ReadCounts(records);
        // Counts outside the limits must be rejected by ReadCounts itself, so reaching this line
        // with them is a disagreement.
        if (records.sample_count() < 0 || records.sample_count() > limits.most_samples ||
            records.sample_size() < 1 || records.sample_size() > limits.most_individuals) {
            return "the counts passed outside the limits";
        }
        for (std::int32_t s = 1; s <= records.sample_count(); ++s) file.ReadSample(records, s);
        file.ReadTrailer();
    } catch (const ReadError& error) {
        std::uint64_t byte = 0;
        // Before comparing offsets, the error must name the quoted path and a byte within the
        // file.
        if (std::string problem = ErrorByte(error.what(), path, byte); !problem.empty())
            return problem;
        if (byte > bytes.size())
            return "error beyond the end of the file: " + std::string(error.what());
        if (expected.ok) return "only the reader fails: " + std::string(error.what());
        if (byte != expected.error_offset) {
            return "the reader fails at byte " + std::to_string(byte) + ", the reference at " +
                   std::to_string(expected.error_offset) + " (" + expected.error +
                   "): " + error.what();
        }
        // Both failed at the same byte, so whatever each stored before the failure must still
        // agree.
        return CompareSamples(records, expected);
    }
    if (!expected.ok) return "only the reference fails: " + expected.error;
    if (condition != expected.condition) return "condition line differs";
    if (records.sample_count() != expected.samples || records.sample_size() != expected.sample_size)
        return "B or n differs";
    return CompareSamples(records, expected);
}

namespace {

// Everything one reading of a file leaves: the error, or the counts and values.
std::string ReadingOf(const std::string& path, const RecordLimits& limits, unsigned threads,
                      const RowKernel& kernel, std::int32_t& taken) {
    RecordSet records;
    std::string reading;
    try {
        RecordFileReader file(path, limits, kernel);
        reading = file.ReadCondition() + "\n";
        file.ReadCounts(records);
        if (threads == 0) {
            for (std::int32_t s = 1; s <= records.sample_count(); ++s) file.ReadSample(records, s);
            file.ReadTrailer();
        } else {
            // A least_part_bytes of 1 lets even a tiny file be split among the threads; taken
            // reports how many samples the other threads read.
            taken = file.ReadAllSamples(records, [](std::uint64_t) {}, {},
                                        {.threads = threads, .least_part_bytes = 1})
                        .read_by_other_threads;
        }
    } catch (const ReadError& error) {
        return reading + error.what();
    }
    reading += std::to_string(records.sample_count()) + " " + std::to_string(records.sample_size());
    for (std::int32_t s = 1; s <= records.sample_count(); ++s) {
        reading += "\n";
        for (std::int32_t p = 1; p <= records.sample_size(); ++p) {
            reading += std::to_string(records.individual(s, p)) + ",";
        }
        reading +=
            std::to_string(BitsOf(records.r0(s))) + "," + std::to_string(BitsOf(records.lambda(s)));
    }
    return reading;
}

}  // namespace

std::string CompareReadingInParts(const std::string& path, const RecordLimits& limits,
                                  unsigned threads, const RowKernel& kernel) {
    std::int32_t taken = 0;
    // The in-order reading uses the first runnable kernel and reads sample by sample, as the
    // baseline for the reading in parts.
    const std::string in_order = ReadingOf(path, limits, 0, *RunnableRowKernels().front(), taken);
    const std::string in_parts = ReadingOf(path, limits, threads, kernel, taken);
    if (in_parts == in_order) return "";
    // The message shows both readings in full, so the first line that differs can be found in it.
    return "read in " + std::to_string(threads) + " parts with the " + kernel.name + " kernel (" +
           std::to_string(taken) + " samples by other threads), the file reads otherwise:\n" +
           in_parts + "\nthan in order:\n" + in_order;
}

}  // namespace korvex::reference
