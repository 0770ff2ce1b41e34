// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/a5_json.h"

#include <nlohmann/json.hpp>

namespace korvex::cli {
namespace {

using Json = nlohmann::ordered_json;

// Keys come out in the order they are set here, since ordered_json keeps insertion order; "rank"
// is present only when the analysis was chosen by rank, and the figures go out under the letters A
// and C to H.
Json AnalysisObject(const AnalysisEntry& entry) {
    const SummaryFigures& figures = entry.figures;
    Json object;
    object["specific_r0"] = entry.specific_r0;
    if (entry.rank) object["rank"] = *entry.rank;
    object["selected"] = entry.selected;
    object["different_life_tables"] = entry.different_life_tables;
    object["A"] = figures.a;
    object["C"] = figures.c;
    object["D"] = figures.d;
    object["E"] = figures.e;
    object["F"] = figures.f;
    object["G"] = figures.g;
    object["H"] = figures.h;
    object["observed"] = entry.selected;
    object["reports"] = entry.reports;
    return object;
}

}  // namespace

// Top-level keys in order are file, B, n and analyses; the empty array is set before the loop, so
// a run with no entries still gives "analyses": [] rather than null.
std::string A5JsonDocument(const RecordSet& records, const std::vector<AnalysisEntry>& entries) {
    Json document;
    document["file"] = records.path();
    document["B"] = records.sample_count();
    document["n"] = records.sample_size();
    document["analyses"] = Json::array();
    for (const AnalysisEntry& entry : entries)
        document["analyses"].push_back(AnalysisObject(entry));
    // A path need not be UTF-8: a stray byte becomes U+FFFD rather than an error.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace korvex::cli
