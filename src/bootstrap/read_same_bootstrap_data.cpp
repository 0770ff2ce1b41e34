/*
 * Lets the user pick a bootstrap record file and keeps its path in the life table. It then reads,
 * in this order, the checked condition line, B and n, samples 1..B and the trailer.
 */
#include "bootstrap/read_same_bootstrap_data.h"

#include "bootstrap/bootstrap_file.h"
#include "bootstrap/condition_line.h"
#include "platform/screen.h"

namespace korvex {

bool ReadSameBootstrapData(lifetabl& lt, Screen& screen, const Limits& limits) {
    const std::string path = screen.OpenFileDialog(kOpenRecordFileTitle);
    if (path.empty()) return false;
    if (lt.RunConfirmed == "Yes") screen.SetCaption(Control::txtDatafile, path);
    lt.DataFileName = path;

    BootstrapFile file(path, limits);
    lt.BootCondition = CheckedCondition(file.ReadCondition(), screen);
    file.ReadCounts(lt);
    const std::int32_t samples = lt.BootCount;
    for (std::int32_t s = 1; s <= samples; ++s) {
        file.ReadSample(lt, s);
        // Progress is told every 65536 samples, then once more at full size after the trailer.
        if (s % 65536 == 0) screen.Progress("Reading", file.bytes_read(), file.size());
    }
    file.ReadTrailer();
    screen.Progress("Reading", file.size(), file.size());
    return true;
}

}  // namespace korvex
