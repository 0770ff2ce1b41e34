// Step 3 of an A5 run: the selected life tables grouped by composition.

#include <algorithm>
#include <cmath>

#include "a5/a5_steps.h"
#include "a5/composition.h"
#include "a5/composition_index.h"
#include "platform/screen.h"

namespace korvex {
namespace {

// The k-th selected life table, counted.
struct SelectedTable {
    std::int32_t sample = 0;
    Composition counts{};
    double mnc = 0;
};

void ClearGroups(lifetabl& lt) {
    lt.DistinctCount = 0;
    lt.SumDistinctMNC = 0;
    lt.DistinctComposition.assign(lifetabl::MaxIndividuals, 0);  // group 0 is never used
    lt.DistinctTally.assign(1, 0);
    lt.DistinctSample.assign(1, 0);
    lt.DistinctR0.assign(1, 0);
    lt.DistinctLambda.assign(1, 0);
    lt.DistinctMNC.assign(1, 0);
}

void OpenGroup(lifetabl& lt, const SelectedTable& table) {
    ++lt.DistinctCount;
    lt.DistinctTally.push_back(1);
    lt.DistinctMNC.push_back(table.mnc);
    lt.SumDistinctMNC += table.mnc;
    lt.DistinctComposition.insert(lt.DistinctComposition.end(), table.counts.begin(),
                                  table.counts.end());
    lt.DistinctSample.push_back(table.sample);
    lt.DistinctR0.push_back(lt.BootR0(table.sample));
    lt.DistinctLambda.push_back(lt.BootLambda(table.sample));
}

// Puts a selected table after the first into its group: a repeat raises the
// group's tally (with one beep when the composition turns up the second
// time), a new composition opens the next group.
void CalculateMNC02A(lifetabl& lt, Screen& screen, CompositionIndex& groups,
                     const SelectedTable& table) {
    const auto [g, added] = groups.FindOrAdd(CompositionKey(table.counts, lt.BootSampleSize));
    if (added) {
        OpenGroup(lt, table);
        return;
    }
    if (++lt.DistinctTally[g] == 2) screen.Beep();
}

}  // namespace

void CalculateMNC02(lifetabl& lt, Screen& screen) {
    const std::int32_t n = lt.BootSampleSize;
    lt.FactorialN = Factorial(n);
    ClearGroups(lt);

    const auto selected = static_cast<std::int64_t>(std::nearbyint(lt.SelectedCount));
    CompositionIndex groups(static_cast<std::size_t>(n), static_cast<std::size_t>(selected));
    SelectedTable table;
    for (std::int64_t k = 1; k <= selected; ++k) {
        table.sample = lt.SelectedSample[static_cast<std::size_t>(k)];
        CountComposition(lt, table.sample, table.counts);
        table.mnc = MultinomialCoefficient(lt.FactorialN, table.counts, n);
        if (k == 1) {
            groups.FindOrAdd(CompositionKey(table.counts, n));
            OpenGroup(lt, table);
        } else {
            CalculateMNC02A(lt, screen, groups, table);
        }
    }
}

}  // namespace korvex
