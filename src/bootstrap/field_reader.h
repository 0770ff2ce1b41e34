// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "bootstrap/row_kernel.h"
#include "platform/read_only_file.h"

namespace korvex {

// How the attempt to read one field ended.
enum class FieldStatus {
    kOk,           // a field was read
    kEndOfFile,    // the file ended before the field began
    kNotANumber,   // (numbers only) the field is not wholly a decimal number; reads as 0
    kOutOfRange,   // (numbers only) the value does not fit its type
    kTooLong,      // (numbers only) the field is longer than any number can be
    kSystemError,  // the operating system failed to read the file (system_error() says why)
};

// One field as read. `text` stays valid until the next call.
struct Field {
    std::string_view text;     // without the blanks around it and without quotes
    std::uint64_t offset = 0;  // byte offset of its first character in the file
    bool truncated = false;    // longer than kMaxFieldBytes; text holds the start
};

// Reads the fields of a bootstrap record file in sequence from an open file,
// in large blocks.
//
// Fields are separated by "," or a line end (CR LF, a lone LF or a lone CR).
// Blanks around a field are dropped. A field that begins with a double quote
// runs to the next double quote (commas and line ends inside belong to it);
// whatever follows the closing quote up to the separator is dropped. An empty
// line is one empty field; a "," at the very end of the file promises one
// more, empty, field.
class FieldReader {
  public:
    static constexpr std::size_t kMaxFieldBytes = 1 << 20;

    // Reads from byte `start` on (where a field begins), the rows of
    // individual numbers with `kernel`. The reader does not own the file.
    explicit FieldReader(const ReadOnlyFile& file, std::size_t block_bytes = kReadBlockBytes,
                         std::uint64_t start = 0, const RowKernel& kernel = FastestRowKernel());

    // Goes on reading at byte `start`, where a field begins, as a reader made
    // there would (the separator before it does not count).
    void SeekTo(std::uint64_t start);

    FieldStatus Next(Field& field);
    FieldStatus Skip();
    // Skip, at once when the buffered bytes begin with `expected`: a field
    // (a label, say) with its separator, as the file nearly always has it.
    FieldStatus SkipExpected(std::string_view expected);
    // Numbers: a decimal number rounded half to even for the integers (16 or
    // 32 bits); a field that is not a number reads as 0 and returns
    // kNotANumber, which callers treat as success.
    template <class Int>
    requires std::same_as<Int, std::int16_t> || std::same_as<Int, std::int32_t> FieldStatus
    NextInt(Int& value) {
        std::int64_t v = 0;
        const FieldStatus status =
            NextInteger(std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), v);
        if (status == FieldStatus::kOk || status == FieldStatus::kNotANumber) {
            value = static_cast<Int>(v);
        }
        return status;
    }
    // count 16-bit integers into values[0..count) (a field that is not a
    // number reads 0); on an error it stops and returns that field's status,
    // with `read` the fields done before it.
    FieldStatus NextInt16Row(std::int16_t* values, std::int32_t count, std::int32_t& read);
    FieldStatus NextDouble(double& value);

    // Where the last field began, and the text of the last numeric field (for
    // error messages).
    std::uint64_t field_offset() const { return field_offset_; }
    std::string_view last_text() const { return last_text_; }
    std::uint64_t bytes_consumed() const { return consumed_ + pos_; }
    // Why the operating system failed to read the file.
    const std::string& system_error() const { return system_error_; }

  private:
    // Makes at least `want` bytes available from pos_ unless the file ends
    // first. Moves the unread bytes to the front of the buffer.
    bool Fill(std::size_t want);
    bool AtEnd();
    void SkipBlanks();
    bool TakeWindowField(Field& field);
    bool TakeWindowDecimal(double& value);
    FieldStatus ReadField(Field& field, bool keep_text);
    // Scans to the closing quote (quoted) or the separator; see the .cpp.
    std::string_view ScanUntil(std::string& spill, bool keep, bool& truncated, bool quoted);
    void ConsumeSeparator();
    FieldStatus NextInteger(std::int64_t low, std::int64_t high, std::int64_t& value);
    bool FastSmallInteger(std::int64_t& value);
    // Defined and used in field_reader.cpp only, inline so that the row's
    // count stays in a register.
    [[gnu::always_inline]] inline bool TakePlainInt16Fields(std::int16_t* values,
                                                            std::int32_t count, std::int32_t& done);

    const ReadOnlyFile& file_;
    const RowKernel* kernel_;
    std::uint64_t next_read_ = 0;  // where the next block comes from
    std::vector<char> buffer_;
    std::size_t read_bytes_;  // what the next read of the file asks for
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t consumed_ = 0;  // bytes dropped from the front of the buffer so far
    bool eof_ = false;
    bool pending_comma_ = false;  // the last separator was ","
    bool after_cr_ = false;       // the last separator was a CR
    bool system_failed_ = false;
    std::string system_error_;
    std::uint64_t field_offset_ = 0;
    std::string spill_;              // text of a field that outgrew the buffer
    std::string last_text_;          // copy of the last numeric field's text, for messages
    std::vector<std::int16_t> row_;  // the row NextInt16Row reads
};

}  // namespace korvex
