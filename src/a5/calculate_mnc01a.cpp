// Step 2 of an A5 run: compositions and coefficients of all samples.

#include <array>

#include "a5/a5_steps.h"
#include "a5/composition.h"
#include "a5/composition_index.h"
#include "a5/progress_display.h"
#include "common/number_text.h"

namespace korvex {
namespace {

void ShowProgress(Screen& screen, const lifetabl& lt, std::int32_t s) {
    ShowStepProgress(screen,
                     "I am running A5(2).\nB = " + ShortNumberText(lt.BootCount) +
                         ".\nPlease wait!\nDon't touch me!\n\nI have Completed " +
                         StandardNumberText(s) + ".",
                     kBlue, "Composing", s, lt.BootCount);
}

}  // namespace

void CalculateMNC01a(lifetabl& lt, Screen& screen) {
    const std::int32_t n = lt.BootSampleSize;
    lt.FactorialN = Factorial(n);
    lt.SumAllDistinctMNC = 0;

    // Only the sum leaves this step: a sample's coefficient counts once, at the
    // first sample of its composition, in increasing sample order.
    const std::int32_t samples = lt.BootCount;
    CompositionIndex known(static_cast<std::size_t>(n), static_cast<std::size_t>(samples));
    // The composition of the next sample is counted ahead and its place in
    // the index fetched while this one is looked up. A next sample that
    // cannot be counted raises its error only when its turn comes.
    std::array<Composition, 2> counts{};
    bool next_counted = samples >= 1 && TryCountComposition(lt, 1, counts[1]);
    for (std::int32_t s = 1; s <= samples; ++s) {
        if (s % 1000 == 0) ShowProgress(screen, lt, s);
        Composition& current = counts[static_cast<std::size_t>(s & 1)];
        if (!next_counted) CountComposition(lt, s, current);  // throws
        if (s < samples) {
            Composition& next = counts[static_cast<std::size_t>((s + 1) & 1)];
            next_counted = TryCountComposition(lt, s + 1, next);
            if (next_counted) known.Prefetch(CompositionKey(next, n));
        }
        if (known.FindOrAdd(CompositionKey(current, n)).added) {
            lt.SumAllDistinctMNC += MultinomialCoefficient(lt.FactorialN, current, n);
        }
    }
}

}  // namespace korvex
