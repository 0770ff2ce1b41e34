// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "korvex/every_value.h"
#include "korvex/record_file.h"
#include "korvex/specific_rate.h"
#include "korvex/texts.h"

namespace korvex::web {

// One analysis that the page shows in a panel of its own: kept so that its
// table of different life tables can be sorted and paged.
struct KeptAnalysis {
    SpecificRateResult result;
    std::vector<std::size_t> order;  // of result.grouping.groups, as last sorted
    std::string sorted_by = "group";
    bool descending = false;
};

// The table of every value of a rate that the page shows: kept so that it
// can be sorted and paged, and its CSV written when the user asks for it.
struct KeptTable {
    EveryValueTable table;
    std::vector<std::uint32_t> order;  // of table.rows, as last sorted
    std::string sorted_by = "value";
    bool descending = false;
};

// What the engine's worker keeps between requests: the file read last, what
// the analyses of that read share, and the analyses the page still shows.
// One worker serves one page, one request at a time.
struct Session {
    std::optional<RecordSet> records;
    // Each rate's values of the file, sorted once per read.
    std::array<std::optional<RateDistribution>, kRateCount> distributions;
    SharedSums sums;
    std::map<int, KeptAnalysis> analyses;
    // Each rate's table of every value, once the page has asked for it.
    std::array<std::optional<KeptTable>, kRateCount> every_values;
    int next_analysis = 1;
    // A read in steps, from its header to its samples: the parts of the file
    // that other workers read (see engine_worker.js).
    std::unique_ptr<PartedRecordFileReading> reading;
    std::vector<FilePart> parts;

    const RateDistribution& distribution(Rate rate) const { return *distributions[IndexOf(rate)]; }
};

// What a worker that reads one part of a file keeps between its requests.
struct PartSession {
    FilePart part;
    std::unique_ptr<FilePartReader> reader;
};

// Everything a worker holds: a worker is either the engine's or a part's,
// and uses one of the two.
struct PageState {
    Session session;
    PartSession part;
};

}  // namespace korvex::web
