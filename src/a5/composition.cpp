/*
 * Counts one bootstrap sample's individuals into a Composition. TryCountComposition stops with
 * false at the first number outside 1..n. CountComposition calls it and scans the row again only
 * on failure, to name that value and its position in an AnalysisError.
 */
#include "a5/composition.h"

#include <string>

#include "common/errors.h"

namespace korvex {

// counts is zeroed first and left partly filled on failure; individual i adds to counts[i - 1].
bool TryCountComposition(const lifetabl& lt, std::int32_t s, Composition& counts) {
    const std::int32_t n = lt.BootSampleSize;
    counts.fill(0);
    const std::int16_t* individuals = lt.BootIndividualTable.row(static_cast<std::size_t>(s));
    for (std::int32_t p = 1; p <= n; ++p) {
        const std::int32_t individual = individuals[p];
        if (individual < 1 || individual > n) return false;
        ++counts[static_cast<std::size_t>(individual - 1)];
    }
    return true;
}

void CountComposition(const lifetabl& lt, std::int32_t s, Composition& counts) {
    if (TryCountComposition(lt, s, counts)) return;
    const std::int32_t n = lt.BootSampleSize;
    const std::int16_t* individuals = lt.BootIndividualTable.row(static_cast<std::size_t>(s));
    // The scan stops within 1..n, since the failed count met a bad number there.
    std::int32_t p = 1;
    while (individuals[p] >= 1 && individuals[p] <= n) ++p;
    throw AnalysisError("Bootstrap sample " + std::to_string(s) + " of \"" + lt.DataFileName +
                        "\" holds the individual number " + std::to_string(individuals[p]) +
                        " at position " + std::to_string(p) + ". A bootstrap sample of " +
                        std::to_string(n) + " individuals can only hold individuals 1 to " +
                        std::to_string(n) + ".");
}

}  // namespace korvex
