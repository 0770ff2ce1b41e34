// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bootstrap/record_set.h"
#include "bootstrap/row_kernel.h"

// Comparisons of the program's readers with the reference reader, shared by
// the differential test and the fuzzers. Each returns "" when the two agree
// and otherwise says how they differ.
namespace korvex::reference {

// Reads the file at path (holding bytes) with the program's field reader,
// block_bytes at a time, one field after another: as text or skipped, or as a
// 16-bit, 32-bit or floating-point number, the kind of field k taken from
// bits 2k and 2k+1 of mix (cycled). The 16-bit numbers are read in rows of
// (mix >> 57) fields with `kernel` (one at a time below two). Offsets, texts,
// statuses and values must match the reference; every offset lies in the
// file and increases.
std::string CompareFields(std::string_view bytes, const std::string& path, std::size_t block_bytes,
                          std::uint64_t mix, const RowKernel& kernel);

// Reads the file at path (holding bytes) as the program does, with the given
// limits. Both readers must store the same values, or both fail at the same
// field; an error names the path and the byte where the failing field begins.
std::string CompareRecordFile(std::string_view bytes, const std::string& path,
                              const RecordLimits& limits, const RowKernel& kernel);

// Reads the file at path in order with the scalar kernel and in parts by
// `threads` threads with `kernel` (parts of any size, so that small files are
// cut too): the counts, every value and the first error must be the same.
std::string CompareReadingInParts(const std::string& path, const RecordLimits& limits,
                                  unsigned threads, const RowKernel& kernel);

}  // namespace korvex::reference
