// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a large record file, each read by a reader of its own: a
// thread of this process (ReadAllSamples), or one that shares no memory with
// the sequential reader, such as another worker of the page. Either way the
// sequential reader takes a part's samples only where it meets the part's
// first label at the very byte and with the very number that the part's
// reader found there (parallel_reading.cpp), so the values and the first
// error are those of the sequential pass.
//
// Read by readers elsewhere, step by step:
//   PartedRecordFileReading::ReadHeader   B and n, and the parts, the first one
//                                         from the first sample on
//   FilePartReader::ReadFirstLabel        each part's first sample and label
//   PartRowLimit                          once every part knows its first sample:
//                                         the rows each part may store, none twice
//   FilePartReader::StoreSamples          each part's samples, handed over in
//                                         batches and copied into the record
//                                         set (RecordSet::rows_from)
//   PartedRecordFileReading::ReadSamples  the sequential pass, taking the parts
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/record_set.h"

namespace korvex {

// Every byte of the file can be read now.
inline constexpr std::uint64_t kAllAvailable = ~std::uint64_t{0};

// How the samples of a large file are shared between readers.
struct ParallelReading {
    unsigned threads = 0;  // readers in all, the sequential reader among them; 0: one per core
    // A part smaller than this is not worth a reader of its own.
    std::uint64_t least_part_bytes = std::uint64_t{16} << 20;
};

// One part and what its reader did.
struct FilePart {
    std::uint64_t begin = 0;        // the line start where it reads its first label
    std::uint64_t end = 0;          // it stops before a label that begins here or later
    std::int32_t first_sample = 0;  // the number its first label names; 0: none
    std::uint64_t first_label = 0;  // where that label begins
    std::int32_t last_row = 0;      // it stores rows below this one only
    std::int32_t stored = 0;        // samples stored, from first_sample on
    std::uint64_t stop = 0;         // where the label of the first sample not stored begins
};

// The row below which `part` stores: the lowest first sample of the other
// parts above its own, or B + 1; its own first sample (nothing) when another
// part names the same. So no two parts store the same row.
std::int32_t PartRowLimit(const std::vector<FilePart>& parts, const FilePart& part,
                          std::int32_t samples);

// Samples first_sample .. first_sample + count - 1 as a part's reader hands
// them over, as the record set holds them.
struct PartRows {
    std::int32_t first_sample = 0;
    std::int32_t count = 0;
    const std::uint8_t* individuals = nullptr;  // count rows of RecordSet::kRowBytes
    const double* r0s = nullptr;
    const double* lambdas = nullptr;
};

// The reader of one part for a sequential reader that it shares no memory
// with: it reads plainly written samples as a thread of ReadAllSamples does,
// but keeps them only until it hands them over.
class FilePartReader {
  public:
    // Opens the file; throws ReadError when it cannot be opened.
    FilePartReader(const std::string& path, RecordCounts counts, FilePart& part);
    FilePartReader(const FilePartReader&) = delete;
    FilePartReader& operator=(const FilePartReader&) = delete;
    ~FilePartReader();

    // Sets part.first_sample and part.first_label (0: the part has none).
    void ReadFirstLabel();
    // Stores plainly written samples below part.last_row from the first on,
    // handing them over `batch` samples at a time (and the last ones at the
    // end), and sets part.stored and part.stop. `progress` is given the bytes
    // of the part read so far, now and then.
    //
    // A reader that is handed the file's bytes as they come says how far
    // they go (`available`, from the file's start): it pauses, false, before
    // a sample that may lie beyond them, and a next call, once more bytes
    // have come, goes on there (with the `batch` and `hand_over` of the
    // first). Bytes beyond `available` must still be readable: pausing is
    // about speed, never about the values.
    bool StoreSamples(std::int32_t batch, const std::function<void(const PartRows&)>& hand_over,
                      const std::function<void(std::uint64_t)>& progress,
                      std::uint64_t available = kAllAvailable);

  private:
    struct Reader;
    std::unique_ptr<Reader> reader_;
};

}  // namespace korvex
