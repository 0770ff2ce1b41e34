// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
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

// Reads every sample of `file` into the record set, after its counts, and
// shows how far the reading is. After each sample, in order,
// `after_sample(s)` may look at it and returns false to stop there. Returns
// true when every sample and the trailer were read.
bool ReadSamples(RecordFileReader& file, RecordSet& records, Screen& screen,
                 const std::function<bool(std::int32_t)>& after_sample = {});

// The whole file into the record set: the open dialog, the condition line,
// the counts and every sample. Returns false, having read nothing, when no
// file has been chosen. A read error is thrown (ReadError); Cancel in the
// condition-line correction ends the program (ProgramEndRequest).
bool ChooseAndReadRecordFile(RecordSet& records, Screen& screen, bool show_path,
                             const RecordLimits& limits = {});

}  // namespace korvex
