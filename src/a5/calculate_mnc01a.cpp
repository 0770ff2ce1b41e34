// Step 2 of an A5 run: compositions and coefficients of all samples.

#include "a5/a5_steps.h"
#include "a5/composition.h"
#include "a5/composition_index.h"
#include "common/number_text.h"
#include "a5/progress_display.h"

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
    Composition counts{};
    for (std::int32_t s = 1; s <= samples; ++s) {
        if (s % 1000 == 0) ShowProgress(screen, lt, s);
        CountComposition(lt, s, counts);
        const std::string_view key = CompositionKey(counts, n);
        if (known.FindOrAdd(key).added) {
            lt.SumAllDistinctMNC += MultinomialCoefficient(lt.FactorialN, counts, n);
        }
    }
}

}  // namespace korvex
