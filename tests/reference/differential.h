// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bootstrap/record_set.h"

// Comparisons of the program's readers with the reference reader, shared by
// the differential test and the fuzzers. Each returns "" when the two agree
// and otherwise says how they differ.
namespace korvex::reference {

// Reads the file at path (holding bytes) with the program's field reader,
// block_bytes at a time, one field after another: as text or skipped, or as a
// 16-bit, 32-bit or floating-point number, the kind of field k taken from
// bits 2k and 2k+1 of mix (cycled). Offsets, texts, statuses and values must
// match the reference; every offset lies in the file and increases.
std::string CompareFields(std::string_view bytes, const std::string& path, std::size_t block_bytes,
                          std::uint64_t mix);

// Reads the file at path (holding bytes) as the program does, with the given
// limits. Both readers must store the same values, or both fail at the same
// field; an error names the path and the byte where the failing field begins.
std::string CompareRecordFile(std::string_view bytes, const std::string& path,
                              const RecordLimits& limits);

// Reads the file at path in order and in parts by `threads` threads (parts of
// any size, so that small files are cut too): the counts, every value and
// the first error must be the same.
std::string CompareReadingInParts(const std::string& path, const RecordLimits& limits,
                                  unsigned threads);

}  // namespace korvex::reference
