// SPDX-License-Identifier: GPL-3.0-or-later
// The R functions' way into the engine: one entry point per function of R/,
// each taking R values, asking the engine and answering R values. A failure
// comes back as a list of class "korvex_failure" (its message and kind),
// which the R side raises as a condition, so that no R error ever jumps
// across the engine's C++ frames.
//
// To add a function: write its entry point here, inside Guarded(), and list
// it in init.cpp.
#include <charconv>
#include <chrono>
#include <cpp11.hpp>
#include <cpp11/declarations.hpp>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "korvex/every_value.h"
#include "korvex/record_file.h"
#include "korvex/records_in_memory.h"
#include "korvex/specific_rate.h"
#include "korvex/specific_sample.h"
#include "korvex/system.h"
#include "korvex/texts.h"
#include "r_progress.h"
#include "r_records.h"

using namespace cpp11::literals;

namespace korvex::r {
namespace {

// A mistake in the call (a rank the engine cannot take, a sample beyond the
// file), not in the data: the R side raises it as a plain error.
struct UsageFault {
    std::string message;
};

SEXP FailureObject(const std::string& message, const char* kind) {
    cpp11::writable::list failure({"message"_nm = message, "kind"_nm = kind});
    failure.attr("class") = "korvex_failure";
    return failure;
}

// Runs an entry point's work and turns the engine's failures into failure
// objects; anything else (an R allocation that fails) goes on to cpp11.
SEXP Guarded(const std::function<SEXP(RProgress&)>& work, bool show_bar = false) {
    RProgress progress(show_bar);
    try {
        return work(progress);
    } catch (const UsageFault& fault) {
        progress.EndBar();
        return FailureObject(fault.message, "usage");
    } catch (...) {
        progress.EndBar();
        const Failure failure = CurrentFailure();
        if (failure.kind == FailureKind::kCancelled && progress.interrupted()) {
            return FailureObject(failure.message, "interrupt");
        }
        return FailureObject(failure.message, failure.kind == FailureKind::kRefusedCondition
                                                  ? "refused_condition"
                                                  : "engine");
    }
}

HeldRecords& Held(SEXP pointer) {
    cpp11::external_pointer<HeldRecords> held(pointer);
    if (held.get() == nullptr) {
        throw UsageFault(
            "the record set is no longer in memory (an object saved and loaded again keeps "
            "only its name): read the file again with read_bootstrap().");
    }
    return *held;
}

// The rate that the R side names as korvex-cli does ("R0" or "lambda").
Rate RateOf(const std::string& name) {
    const RateDescription* description = RateNamed(name);
    if (description == nullptr) {
        throw UsageFault("`rate` must be \"R0\" or \"lambda\", not \"" + name + "\".");
    }
    return description->rate;
}

// The path as korvex-cli takes it: absolute, without "." or "..", so that
// the messages and the reports name the same files.
std::string AbsolutePath(const std::string& path) {
    return GenericUtf8FromPath(std::filesystem::absolute(PathFromUtf8(path)).lexically_normal());
}

// The shortest decimals that read back to the same double, never in
// exponent form: the text that the rank rule takes exactly, as it takes
// "0.025" typed on korvex-cli's command line.
Rank ExactRank(double rank, const std::string& argument) {
    char text[400];
    const auto end = std::to_chars(text, text + sizeof text, rank, std::chars_format::fixed).ptr;
    const std::optional<Rank> exact = ReadRank(std::string_view(text, end));
    if (!exact) {
        throw UsageFault("`" + argument + "` = " + std::string(text, end) +
                         " is not a rank: a number from 0 to 1 with at most 18 decimals.");
    }
    return *exact;
}

double ValueAtRank(HeldRecords& held, Rate rate, double rank, const std::string& argument) {
    const Rank exact = ExactRank(rank, argument);
    if (held.records.sample_count() < 1) {
        throw UsageFault("the record set holds no bootstrap life table, so no " +
                         std::string(DescriptionOf(rate).name) + " has a rank (`" + argument +
                         "`).");
    }
    return held.Distribution(rate)
        .AtPosition(RankPosition(held.records.sample_count(), exact))
        .value;
}

SEXP HandleOf(HeldRecords* held) {
    return cpp11::external_pointer<HeldRecords>(held);
}

// The different life tables of one analysis, column by column as the CSV
// gives them; the individuals' counts in one vector, column after column.
cpp11::writable::list LifeTableColumns(const SpecificRateResult& result, std::int32_t n) {
    const auto& groups = result.grouping.groups;
    const auto count = static_cast<R_xlen_t>(groups.size());
    cpp11::writable::integers group(count), first_sample(count), tally(count);
    cpp11::writable::doubles r0(count), lambda(count), coefficient(count);
    cpp11::writable::integers counts(count * n);
    for (R_xlen_t g = 0; g < count; ++g) {
        const CompositionGroup& entry = groups[static_cast<std::size_t>(g)];
        group[g] = static_cast<int>(g + 1);
        first_sample[g] = entry.first_sample;
        tally[g] = entry.tally;
        r0[g] = entry.r0;
        lambda[g] = entry.lambda;
        coefficient[g] = entry.coefficient;
        for (std::int32_t i = 0; i < n; ++i) {
            counts[i * count + g] = entry.composition[static_cast<std::size_t>(i)];
        }
    }
    return cpp11::writable::list(
        {"group"_nm = group, "first_sample"_nm = first_sample, "tally"_nm = tally, "R0"_nm = r0,
         "lambda"_nm = lambda, "multinomial_coefficient"_nm = coefficient, "counts"_nm = counts});
}

cpp11::writable::list AnalysisColumns(const SpecificRateResult& result, std::int32_t n,
                                      const std::vector<std::string>& reports) {
    const SummaryFigures& figures = result.figures;
    cpp11::writable::strings report_paths(static_cast<R_xlen_t>(reports.size()));
    for (std::size_t r = 0; r < reports.size(); ++r) {
        report_paths[static_cast<R_xlen_t>(r)] = reports[r];
    }
    return cpp11::writable::list({
        "specific_value"_nm = result.specific.value,
        "observed_count"_nm = result.selection.size(),
        "different_life_tables"_nm = static_cast<double>(result.grouping.groups.size()),
        "all_compositions_sum"_nm = figures.all_compositions_sum,
        "bootstrap_sum"_nm = figures.bootstrap_sum,
        "specific_sum"_nm = figures.specific_sum,
        "probability_of_bootstrap"_nm = figures.probability_of_bootstrap,
        "probability_among_all"_nm = figures.probability_among_all,
        "probability_within_bootstrap"_nm = figures.probability_within_bootstrap,
        "expected_count"_nm = figures.expected_count,
        "life_tables"_nm = LifeTableColumns(result, n),
        "reports"_nm = report_paths,
    });
}

}  // namespace
}  // namespace korvex::r

using korvex::r::Guarded;
using korvex::r::Held;
using korvex::r::HeldRecords;
using korvex::r::RProgress;

// read_bootstrap(): reads the whole file into a record set held by the
// returned external pointer.
extern "C" SEXP korvex_read(SEXP path, SEXP fix_condition, SEXP show_bar) {
    BEGIN_CPP11
    return Guarded(
        [&](RProgress& progress) -> SEXP {
            korvex::ReadOptions options;
            const std::string fix = cpp11::as_cpp<std::string>(fix_condition);
            if (fix == "yes") options.correction = korvex::ConditionCorrection::kWithMating;
            if (fix == "no") options.correction = korvex::ConditionCorrection::kWithoutMating;
            auto held = std::make_unique<HeldRecords>();
            held->records = korvex::ReadRecordFile(
                korvex::r::AbsolutePath(cpp11::as_cpp<std::string>(path)), options, progress);
            return korvex::r::HandleOf(held.release());
        },
        cpp11::as_cpp<bool>(show_bar));
    END_CPP11
}

// a5_boot(): a record set of the compositions (an integer matrix, B rows
// and n columns) with the statistic in the place of R0.
extern "C" SEXP korvex_from_compositions(SEXP counts, SEXP values) {
    BEGIN_CPP11
    return Guarded([&](RProgress&) -> SEXP {
        const std::int32_t samples = Rf_nrows(counts);
        const std::int32_t n = Rf_ncols(counts);
        auto held = std::make_unique<HeldRecords>();
        held->records = korvex::RecordSetFromCompositions({.samples = samples,
                                                           .sample_size = n,
                                                           .counts = INTEGER_RO(counts),
                                                           .sample_step = 1,
                                                           .individual_step = samples,
                                                           .r0s = REAL_RO(values)});
        return korvex::r::HandleOf(held.release());
    });
    END_CPP11
}

// print() and summary(): the path, B, n and the numbers of different R0s
// and lambdas.
extern "C" SEXP korvex_describe(SEXP pointer) {
    BEGIN_CPP11
    return Guarded([&](RProgress&) -> SEXP {
        HeldRecords& held = Held(pointer);
        const korvex::DifferentValues& different = held.Different();
        return cpp11::writable::list(
            {"path"_nm = held.records.path(), "samples"_nm = held.records.sample_count(),
             "sample_size"_nm = held.records.sample_size(),
             "different_r0s"_nm = different.of(korvex::Rate::kR0),
             "different_lambdas"_nm = different.of(korvex::Rate::kLambda)});
    });
    END_CPP11
}

// rates(): the different values of a rate in ascending order, with counts.
extern "C" SEXP korvex_rates(SEXP pointer, SEXP rate) {
    BEGIN_CPP11
    return Guarded([&](RProgress&) -> SEXP {
        HeldRecords& held = Held(pointer);
        const auto& values =
            held.Distribution(korvex::r::RateOf(cpp11::as_cpp<std::string>(rate))).values();
        const auto count = static_cast<R_xlen_t>(values.size());
        cpp11::writable::doubles value(count), life_tables(count);
        for (R_xlen_t v = 0; v < count; ++v) {
            value[v] = values[static_cast<std::size_t>(v)].value;
            life_tables[v] = static_cast<double>(values[static_cast<std::size_t>(v)].life_tables);
        }
        return cpp11::writable::list({"value"_nm = value, "life_tables"_nm = life_tables});
    });
    END_CPP11
}

// rate_at_rank(): the value of a rate at a rank, by the rank rule of
// korvex-cli's --r0-rank.
extern "C" SEXP korvex_rate_at_rank(SEXP pointer, SEXP rate, SEXP rank, SEXP argument) {
    BEGIN_CPP11
    return Guarded([&](RProgress&) -> SEXP {
        return cpp11::as_sexp(korvex::r::ValueAtRank(
            Held(pointer), korvex::r::RateOf(cpp11::as_cpp<std::string>(rate)),
            cpp11::as_cpp<double>(rank), cpp11::as_cpp<std::string>(argument)));
    });
    END_CPP11
}

// a5(): the analyses in the order given, each by its rate ("R0", "lambda")
// and a value or (where the value is NA) a rank; with reports, each writes
// its four reports beside the data file as korvex-cli does.
extern "C" SEXP korvex_a5(SEXP pointer, SEXP rates, SEXP values, SEXP ranks, SEXP arguments,
                          SEXP reports, SEXP show_bar) {
    BEGIN_CPP11
    return Guarded(
        [&](RProgress& progress) -> SEXP {
            HeldRecords& held = Held(pointer);
            const cpp11::strings rate_of(rates);
            const cpp11::doubles value_of(values), rank_of(ranks);
            const cpp11::strings argument_of(arguments);
            const bool write_reports = cpp11::as_cpp<bool>(reports);
            cpp11::writable::list analyses(rate_of.size());
            for (R_xlen_t a = 0; a < rate_of.size(); ++a) {
                const auto start = std::chrono::system_clock::now();
                korvex::SpecificRate specific{.rate = korvex::r::RateOf(std::string(rate_of[a]))};
                specific.value = ISNAN(value_of[a])
                                     ? korvex::r::ValueAtRank(held, specific.rate, rank_of[a],
                                                              std::string(argument_of[a]))
                                     : value_of[a];
                const korvex::SpecificRateResult result =
                    korvex::AnalyseSpecificRate(held.records, specific, held.sums, progress);
                std::vector<std::string> written;
                if (write_reports) {
                    const std::string base =
                        korvex::SpecificRateReportBase(held.records.path(), specific);
                    const std::int64_t run_seconds =
                        korvex::WholeSecondsBetween(start, std::chrono::system_clock::now());
                    written = korvex::WriteA5Reports(held.records, result, base, run_seconds);
                }
                analyses[a] =
                    korvex::r::AnalysisColumns(result, held.records.sample_size(), written);
            }
            progress.EndBar();
            return analyses;
        },
        cpp11::as_cpp<bool>(show_bar));
    END_CPP11
}

// sample_coefficients(): each named sample's multinomial coefficient, R0
// and lambda.
extern "C" SEXP korvex_sample_coefficients(SEXP pointer, SEXP samples) {
    BEGIN_CPP11
    return Guarded([&](RProgress&) -> SEXP {
        HeldRecords& held = Held(pointer);
        const cpp11::integers numbers(samples);
        cpp11::writable::doubles coefficient(numbers.size()), r0(numbers.size()),
            lambda(numbers.size());
        for (R_xlen_t k = 0; k < numbers.size(); ++k) {
            if (numbers[k] < 1 || numbers[k] > held.records.sample_count()) {
                throw korvex::r::UsageFault("`samples` names sample " + std::to_string(numbers[k]) +
                                            ", but the record set holds samples 1 to " +
                                            std::to_string(held.records.sample_count()) + ".");
            }
            const korvex::SampleResult found = korvex::AnalyseSample(held.records, numbers[k]);
            coefficient[k] = found.coefficient;
            r0[k] = found.r0;
            lambda[k] = found.lambda;
        }
        return cpp11::writable::list(
            {"multinomial_coefficient"_nm = coefficient, "R0"_nm = r0, "lambda"_nm = lambda});
    });
    END_CPP11
}

// a5_every(): every value of a rate ("R0" or "lambda") with its S, different
// life tables, D, F, G and H, in ascending order, and the table's sums.
extern "C" SEXP korvex_a5_every(SEXP pointer, SEXP rate, SEXP show_bar) {
    BEGIN_CPP11
    return Guarded(
        [&](RProgress& progress) -> SEXP {
            HeldRecords& held = Held(pointer);
            const std::vector<korvex::EveryValueTable> tables = korvex::AnalyseEveryValue(
                held.records, {korvex::r::RateOf(cpp11::as_cpp<std::string>(rate))}, held.sums,
                progress);
            progress.EndBar();
            const korvex::EveryValueTable& table = tables.front();
            const auto count = static_cast<R_xlen_t>(table.rows.size());
            cpp11::writable::doubles value(count), specific_sum(count), among_all(count),
                within_bootstrap(count), expected(count);
            cpp11::writable::integers observed(count), different(count);
            for (R_xlen_t v = 0; v < count; ++v) {
                const korvex::ValueRow& row = table.rows[static_cast<std::size_t>(v)];
                const korvex::SummaryFigures figures = table.FiguresOf(row);
                value[v] = row.value;
                observed[v] = row.observed_count;
                different[v] = row.different_life_tables;
                specific_sum[v] = row.specific_sum;
                among_all[v] = figures.probability_among_all;
                within_bootstrap[v] = figures.probability_within_bootstrap;
                expected[v] = figures.expected_count;
            }
            return cpp11::writable::list({
                "rows"_nm = cpp11::writable::list(
                    {"value"_nm = value, "observed_count"_nm = observed,
                     "different_life_tables"_nm = different, "specific_sum"_nm = specific_sum,
                     "probability_among_all"_nm = among_all,
                     "probability_within_bootstrap"_nm = within_bootstrap,
                     "expected_count"_nm = expected}),
                "bootstrap_samples"_nm = table.bootstrap_samples,
                "sample_size"_nm = table.sample_size,
                "all_compositions_sum"_nm = table.all_compositions_sum,
                "bootstrap_sum"_nm = table.bootstrap_sum,
                "compositions_with_several_values"_nm = table.compositions_with_several_values,
                "observed_sum"_nm = static_cast<double>(table.observed_sum),
                "specific_sum"_nm = table.specific_sum,
                "expected_sum"_nm = table.expected_sum,
            });
        },
        cpp11::as_cpp<bool>(show_bar));
    END_CPP11
}
