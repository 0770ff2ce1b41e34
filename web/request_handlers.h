// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "answers.h"
#include "page_state.h"

// What answers each of the page's requests (the table in requests.cpp): the
// request's fields in, the answer out. A failure of the engine is thrown on,
// for the entry point to answer.
namespace korvex::web {

// Reading a file (reading_requests.cpp): in the engine's worker, and in the
// workers that read its parts.
json ConditionLine(const json& request, PageState& state);
json ReadHeader(const json& request, PageState& state);
json PartFirstLabel(const json& request, PageState& state);
json LimitPartRows(const json& request, PageState& state);
json PartStore(const json& request, PageState& state);
json WhereRowsGo(const json& request, PageState& state);
json ReadSamples(const json& request, PageState& state);
json PrepareSums(const json& request, PageState& state);

// The values of a rate, the A5 analyses and the specific samples
// (analysis_requests.cpp).
json ValueAtRank(const json& request, PageState& state);
json ValueList(const json& request, PageState& state);
json Analyse(const json& request, PageState& state);
json LifeTables(const json& request, PageState& state);
json ForgetAnalysis(const json& request, PageState& state);
json SpecificSamples(const json& request, PageState& state);

// Observed against expected for every value of a rate
// (every_value_requests.cpp).
json EveryValue(const json& request, PageState& state);
json EveryValueRows(const json& request, PageState& state);
json EveryValueCsv(const json& request, PageState& state);

// The rate a request's field "rate" names; nothing when it names none, which
// NoSuchRate refuses.
std::optional<Rate> RequestedRate(const json& request);
json NoSuchRate(const json& request);

// The condition-line choices, as the page names them: "none",
// "with-mating", "without-mating".
std::optional<ConditionCorrection> CorrectionByName(std::string_view name);

inline constexpr const char* kNoFile = "Choose a bootstrap record file first.";

}  // namespace korvex::web
