#include "bootstrap/composition.h"

#include <string>

#include "common/errors.h"

namespace korvex {

bool TryCountComposition(const RecordSet& records, std::int32_t s, Composition& counts) {
    const std::int32_t n = records.sample_size();
    counts.fill(0);
    // A byte of 0 stands for a number outside 1..255: outside 1..n as well.
    const std::uint8_t* individuals = records.packed_individuals_of(s);
    for (std::int32_t p = 0; p < n; ++p) {
        const std::int32_t individual = individuals[p];
        if (individual < 1 || individual > n) return false;
        ++counts[static_cast<std::size_t>(individual - 1)];
    }
    return true;
}

void CountComposition(const RecordSet& records, std::int32_t s, Composition& counts) {
    if (TryCountComposition(records, s, counts)) return;
    const std::int32_t n = records.sample_size();
    std::int32_t p = 1;
    while (records.individual(s, p) >= 1 && records.individual(s, p) <= n) ++p;
    throw AnalysisError("Bootstrap sample " + std::to_string(s) + " of \"" + records.path() +
                        "\" holds the individual number " +
                        std::to_string(records.individual(s, p)) + " at position " +
                        std::to_string(p) + ". A bootstrap sample of " + std::to_string(n) +
                        " individuals can only hold individuals 1 to " + std::to_string(n) + ".");
}

}  // namespace korvex
