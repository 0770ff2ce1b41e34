// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "bootstrap/record_file_reader.h"
#include "bootstrap/record_set.h"
#include "platform/screen.h"

namespace korvex {

inline constexpr const char* kOpenRecordFileTitle =
    "Open bootstrap record file (In general, it is file no. 11).";

// Lets the user choose a bootstrap record file and returns its path ("" when
// no file has been chosen yet). The path is shown in the main window when
// `show_path` is set.
std::string ChooseRecordFile(Screen& screen, bool show_path);

// Reads the condition line and keeps the one to use (see CheckedCondition).
void ReadCheckedCondition(RecordFileReader& file, RecordSet& records, Screen& screen);

// Reads the samples of `file` one after another into the record set, after
// its counts. After each sample `after_sample(s)` may look at it and returns
// false to stop there. Returns true when every sample and the trailer were
// read. (A whole file is read faster by RecordFileReader::ReadAllSamples.)
template <typename AfterSample>
bool ReadSamples(RecordFileReader& file, RecordSet& records, Screen& screen,
                 AfterSample&& after_sample) {
    // Progress every 65,536 samples: often enough for a bar, rare enough to
    // cost nothing.
    constexpr std::int32_t kReadProgressEverySamples = 1 << 16;
    const std::int32_t samples = records.sample_count();
    for (std::int32_t s = 1; s <= samples; ++s) {
        file.ReadSample(records, s);
        if (s % kReadProgressEverySamples == 0) {
            screen.Progress("Reading", file.bytes_read(), file.size());
        }
        if (!after_sample(s)) return false;
    }
    file.ReadTrailer();
    screen.Progress("Reading", file.size(), file.size());
    return true;
}

// The whole file into the record set: the open dialog, the condition line,
// the counts and every sample. Returns false, having read nothing, when no
// file has been chosen. A read error is thrown (ReadError); Cancel in the
// condition-line correction ends the program (ProgramEndRequest).
bool ChooseAndReadRecordFile(RecordSet& records, Screen& screen, bool show_path,
                             const RecordLimits& limits = {});

}  // namespace korvex
