// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_file_loading.h"

#include "bootstrap/condition_line.h"

namespace korvex {

std::string ChooseRecordFile(Screen& screen, bool show_path) {
    std::string path = screen.OpenFileDialog(kOpenRecordFileTitle);
    if (!path.empty() && show_path) screen.SetText(Control::kDataFilePath, path);
    return path;
}

void ReadCheckedCondition(RecordFileReader& file, RecordSet& records, Screen& screen) {
    records.set_condition(CheckedCondition(file.ReadCondition(), screen));
}

bool ReadSamples(RecordFileReader& file, RecordSet& records, Screen& screen,
                 const std::function<bool(std::int32_t)>& after_sample) {
    const auto progress = [&](std::uint64_t bytes) {
        screen.Progress("Reading", bytes, file.size());
    };
    return file.ReadAllSamples(records, progress, after_sample).read_to_end;
}

bool ChooseAndReadRecordFile(RecordSet& records, Screen& screen, bool show_path,
                             const RecordLimits& limits) {
    const std::string path = ChooseRecordFile(screen, show_path);
    if (path.empty()) return false;
    records.set_path(path);

    RecordFileReader file(path, limits);
    ReadCheckedCondition(file, records, screen);
    file.ReadCounts(records);
    ReadSamples(file, records, screen);
    return true;
}

}  // namespace korvex
