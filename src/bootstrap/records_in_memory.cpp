// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/records_in_memory.h"

#include <array>
#include <cmath>
#include <string>

#include "common/errors.h"

namespace korvex {
namespace {

// Accepts B from 0 to limits.most_samples and n from 1 to limits.most_individuals; the counts and
// R0s are required only when there is at least one sample, and lambdas may always be null.
void CheckCounts(const CompositionTable& table, const RecordLimits& limits) {
    if (table.sample_size < 1 || table.sample_size > limits.most_individuals) {
        throw AnalysisError("A bootstrap sample draws from 1 to " +
                            std::to_string(limits.most_individuals) + " individuals, not " +
                            std::to_string(table.sample_size) + ".");
    }
    if (table.samples < 0 || table.samples > limits.most_samples) {
        throw AnalysisError("A bootstrap holds from 0 to " + std::to_string(limits.most_samples) +
                            " samples, not " + std::to_string(table.samples) + ".");
    }
    // With B = 0 the loop below never reads the tables, so null pointers are accepted then.
    if (table.samples > 0 && (table.counts == nullptr || table.r0s == nullptr)) {
        throw AnalysisError("The bootstrap samples have no counts or no rates.");
    }
}

// `s` counts from 1, as the samples do in the messages. A null array is skipped, which lets the
// optional lambdas be absent.
void CheckRate(const char* name, const double* values, std::int32_t s) {
    if (values == nullptr) return;
    const double value = values[s - 1];
    if (!std::isfinite(value)) {
        throw AnalysisError("The " + std::string(name) + " of bootstrap sample " +
                            std::to_string(s) + " is not a finite number.");
    }
}

}  // namespace

RecordSet RecordSetFromCompositions(const CompositionTable& table, const RecordLimits& limits) {
    CheckCounts(table, limits);
    const std::int32_t n = table.sample_size;
    RecordSet records;
    records.Resize(table.samples, n);
    // The draws of one sample in order. The buffer is reused from sample to sample, and the checks
    // below make each sample overwrite entries 0 to n - 1.
    std::array<std::int16_t, RecordLimits::kMostIndividuals> drawn{};
    for (std::int32_t s = 1; s <= table.samples; ++s) {
        // Example: a matrix of R with B = 100 has sample_step 1 and individual_step 100, so
        // individual 2 of sample 3 is read at 2 + 1 * 100 = 102.
        const std::int32_t* counts = table.counts + (s - 1) * table.sample_step;
        std::int64_t total = 0;
        for (std::int32_t i = 1; i <= n; ++i) {
            const std::int32_t count = counts[(i - 1) * table.individual_step];
            // Testing before writing keeps each index into `drawn` below n. `total` is 64-bit, so
            // the sum cannot overflow. With n = 3 and counts 2, 2, the second count fails because
            // 2 + 2 > 3.
            if (count < 0 || total + count > n) {
                throw AnalysisError("Bootstrap sample " + std::to_string(s) + " draws individual " +
                                    std::to_string(i) + " " + std::to_string(count) +
                                    " times: a sample draws n = " + std::to_string(n) +
                                    " individuals in all.");
            }
            // Counts 0, 2, 1 with n = 3 give drawn = 2, 2, 3.
            for (std::int32_t c = 0; c < count; ++c) {
                drawn[static_cast<std::size_t>(total + c)] = static_cast<std::int16_t>(i);
            }
            total += count;
        }
        // Too few draws: the loop has already rejected too many.
        if (total != n) {
            throw AnalysisError("Bootstrap sample " + std::to_string(s) + " draws " +
                                std::to_string(total) +
                                " individuals in all, not n = " + std::to_string(n) + ".");
        }
        CheckRate("R0", table.r0s, s);
        CheckRate("lambda", table.lambdas, s);
        records.StoreIndividuals(s, drawn.data());
        records.rate(Rate::kR0, s) = table.r0s[s - 1];
        // Without a lambdas table every lambda is stored as 0.
        records.rate(Rate::kLambda, s) = table.lambdas != nullptr ? table.lambdas[s - 1] : 0.0;
    }
    return records;
}

}  // namespace korvex
