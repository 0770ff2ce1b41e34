// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file: its condition line, its header and the plan of its parts,
// each part read by a worker of its own and handed over, then the
// sequential pass that takes the parts and sums the file up.
#include <algorithm>
#include <memory>

#include "browser_calls.h"
#include "korvex/record_file.h"
#include "korvex/texts.h"
#include "request_handlers.h"

namespace korvex::web {

// The condition-line choices, as the page names them.
std::optional<ConditionCorrection> CorrectionByName(std::string_view name) {
    if (name == "none") return ConditionCorrection::kNone;
    if (name == "with-mating") return ConditionCorrection::kWithMating;
    if (name == "without-mating") return ConditionCorrection::kWithoutMating;
    return std::nullopt;
}

json ConditionLine(const json& request, PageState&) {
    const RecordFileHeader header = ReadRecordFileHeader(request["path"]);
    return Done(
        {{"condition", header.condition}, {"accepted", IsAcceptedCondition(header.condition)}});
}

// Reads the header and plans the parts for `readers` workers. The file read
// before is dropped first, so that two never take memory at once.
json ReadHeader(const json& request, PageState& state) {
    Session& session = state.session;
    session = Session{};
    const std::optional<ConditionCorrection> correction =
        CorrectionByName(request["correction"].get<std::string>());
    if (!correction) return Refusal("No condition-line choice is named so.", "request");
    try {
        session.records.emplace();
        session.reading = std::make_unique<PartedRecordFileReading>(
            request["path"], ReadOptions{.correction = *correction});
        const int readers = request["readers"];
        session.parts = session.reading->ReadHeader(
            *session.records, {.threads = static_cast<unsigned>(std::max(readers, 1))});
    } catch (...) {
        session = Session{};
        throw;
    }
    json parts = json::array();
    for (const FilePart& part : session.parts) {
        parts.push_back({{"begin", part.begin}, {"end", part.end}});
    }
    return Done({{"samples", session.records->sample_count()},
                 {"sample_size", session.records->sample_size()},
                 {"parts", parts}});
}

namespace {
const char* const kPartsMismatch = "The parts do not match the file being read.";
}  // namespace

// Takes each part's first label, [[first_sample, first_label], ...] in the
// order of the parts, and answers the row below which each part stores.
json LimitPartRows(const json& request, PageState& state) {
    Session& session = state.session;
    const json& labels = request["first_labels"];
    if (!session.records || labels.size() != session.parts.size()) {
        return Refusal(kPartsMismatch, "request");
    }
    try {
        for (std::size_t k = 0; k < session.parts.size(); ++k) {
            session.parts[k].first_sample = labels[k].at(0).get<std::int32_t>();
            session.parts[k].first_label = labels[k].at(1).get<std::uint64_t>();
        }
    } catch (const json::exception&) {
        return Refusal(kPartsMismatch, "request");
    }
    json last_rows = json::array();
    for (FilePart& part : session.parts) {
        part.last_row = part.first_sample == 0
                            ? 0
                            : PartRowLimit(session.parts, part, session.records->sample_count());
        last_rows.push_back(part.last_row);
    }
    return Done({{"last_rows", last_rows}});
}

// Where the rows that a part's worker handed over are copied: addresses in
// this worker's memory; refused beyond the rows of that part.
json WhereRowsGo(const json& request, PageState& state) {
    Session& session = state.session;
    const int part = request["part"];
    const int first_sample = request["first_sample"];
    const int count = request["count"];
    if (!session.records || part < 0 || static_cast<std::size_t>(part) >= session.parts.size()) {
        return Refusal("No such part.", "request");
    }
    const FilePart& own = session.parts[static_cast<std::size_t>(part)];
    if (count < 1 || own.first_sample == 0 || first_sample < own.first_sample ||
        static_cast<std::int64_t>(first_sample) + count > own.last_row) {
        return Refusal("Rows beyond the part's own.", "request");
    }
    const RecordSet::Rows rows = session.records->rows_from(first_sample);
    return Done({{"individuals", reinterpret_cast<std::uintptr_t>(rows.individuals)},
                 {"r0s", reinterpret_cast<std::uintptr_t>(rows.r0s)},
                 {"lambdas", reinterpret_cast<std::uintptr_t>(rows.lambdas)}});
}

// Reads every sample in order, taking what each part's worker stored,
// [[stored, stop], ...] in the order of the parts, and answers with the
// file's summary, the number of parts and how many samples were taken from
// them.
json ReadSamples(const json& request, PageState& state) {
    Session& session = state.session;
    if (!session.reading) return Refusal(kNoFile);
    const json& done = request["stored"];
    if (done.size() != session.parts.size()) return Refusal(kPartsMismatch, "request");
    try {
        for (std::size_t k = 0; k < session.parts.size(); ++k) {
            session.parts[k].stored = done[k].at(0).get<std::int32_t>();
            session.parts[k].stop = done[k].at(1).get<std::uint64_t>();
        }
        PageProgress progress;
        const std::int32_t taken =
            session.reading->ReadSamples(*session.records, session.parts, progress);
        const std::size_t parts = session.parts.size();
        session.reading.reset();
        session.parts.clear();
        // The different values of each rate counted, and sorted, for the
        // summary; the analyses of this read take them from here.
        TellProgress(Stage::kCounting, 0, 1);
        for (const RateDescription& rate : kRates) {
            session.distributions[IndexOf(rate.rate)].emplace(*session.records, rate.rate);
        }
        session.sums.different_values = CountDifferentValues(*session.records);
        TellProgress(Stage::kCounting, 1, 1);
        return Done({{"summary", FileSummaryJson(session)},
                     {"parts", parts},
                     {"read_by_part_workers", taken}});
    } catch (...) {
        session = Session{};
        throw;
    }
}

// After a read, while the page shows the file: the sum C over all
// compositions, which every A5 analysis of the file needs and which is most
// of its work, so that the analysis asked for next finds it done. A failure
// is left to that analysis, which reports it.
json PrepareSums(const json&, PageState& state) {
    Session& session = state.session;
    if (session.records) {
        try {
            NoProgress quiet;
            PrepareSharedSums(*session.records, session.sums, quiet);
        } catch (...) {
            // Counted again, and reported, by the analysis.
        }
    }
    return Done();
}

namespace {
// Samples handed over by a part's worker at a time: some 5 MB of rows.
constexpr std::int32_t kRowsHandedOver = 1 << 16;
}  // namespace

// In a part's worker:
// opens the file, B and n as read_header found them, and reads the first
// label of the part from `begin` to `end` (first_sample 0: none).
json PartFirstLabel(const json& request, PageState& state) {
    PartSession& session = state.part;
    session = PartSession{};
    session.part = {.begin = request["begin"].get<std::uint64_t>(),
                    .end = request["end"].get<std::uint64_t>()};
    try {
        session.reader = std::make_unique<FilePartReader>(
            request["path"],
            RecordCounts{.samples = request["samples"], .sample_size = request["sample_size"]},
            session.part);
        session.reader->ReadFirstLabel();
    } catch (...) {
        session.part.first_sample = 0;  // the engine's worker reads the part itself
    }
    return Done(
        {{"first_sample", session.part.first_sample}, {"first_label", session.part.first_label}});
}

// Stores the part's samples below `last_row`, handing them over as they
// come. The worker's script hands the file's bytes to the engine as they
// come: `available` says how far from the file's start they go (less than 0:
// the whole file). Where the next sample may lie beyond them, the answer is
// {"paused": true}, and the next request, with the same `last_row` and more
// bytes, goes on there.
json PartStore(const json& request, PageState& state) {
    PartSession& session = state.part;
    session.part.last_row = request["last_row"];
    const double available = request["available"];
    try {
        if (session.reader) {
            const std::uint64_t bytes = session.part.end - session.part.begin;

            const bool done = session.reader->StoreSamples(
                kRowsHandedOver,
                [](const PartRows& rows) {
                    HandOverRows(rows.first_sample, rows.count, rows.individuals,
                                 rows.count * static_cast<int>(RecordSet::kRowBytes), rows.r0s,
                                 rows.lambdas);
                },
                [&](std::uint64_t done_bytes) {
                    TellProgress(Stage::kReading, static_cast<double>(done_bytes),
                                 static_cast<double>(bytes));
                },
                available < 0 ? kAllAvailable : static_cast<std::uint64_t>(available));
            if (!done) return Done({{"paused", true}});
        }
    } catch (...) {
        session.part.stored = 0;  // the engine's worker reads the part itself
    }
    session.reader.reset();
    return Done({{"stored", session.part.stored}, {"stop", session.part.stop}});
}

}  // namespace korvex::web
