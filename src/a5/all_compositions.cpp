#include "a5/all_compositions.h"

#include <array>

#include "a5/composition_index.h"
#include "bootstrap/composition.h"
#include "common/number_text.h"
#include "platform/progress_label.h"

namespace korvex {
namespace {

void ShowProgress(Screen& screen, const RecordSet& records, std::int32_t s) {
    ShowPassProgress(screen,
                     "I am running A5(2).\nB = " + ShortNumberText(records.sample_count()) +
                         ".\nPlease wait!\nDon't touch me!\n\nI have Completed " +
                         StandardNumberText(s) + ".",
                     kBlue, "Composing", s, records.sample_count());
}

}  // namespace

double SumOfDistinctCoefficients(const RecordSet& records, Screen& screen) {
    const std::int32_t n = records.sample_size();
    const double factorial_n = Factorial(n);
    double sum = 0;

    const std::int32_t samples = records.sample_count();
    CompositionIndex known(records, static_cast<std::size_t>(samples));
    // The composition of the next sample is counted ahead and its place in
    // the index fetched while this one is looked up. A next sample that
    // cannot be counted raises its error only when its turn comes.
    std::array<Composition, 2> counts{};
    std::array<std::uint64_t, 2> hashes{};
    bool next_counted = samples >= 1 && TryCountComposition(records, 1, counts[1]);
    if (next_counted) hashes[1] = CompositionIndex::Hash(counts[1], n);
    for (std::int32_t s = 1; s <= samples; ++s) {
        if (s % kProgressEverySamples == 0) ShowProgress(screen, records, s);
        const auto current = static_cast<std::size_t>(s & 1);
        if (!next_counted) CountComposition(records, s, counts[current]);  // throws
        if (s < samples) {
            const auto next = static_cast<std::size_t>((s + 1) & 1);
            next_counted = TryCountComposition(records, s + 1, counts[next]);
            if (next_counted) {
                hashes[next] = CompositionIndex::Hash(counts[next], n);
                known.Prefetch(hashes[next]);
            }
        }
        if (known.FindOrAdd(counts[current], hashes[current], s).added) {
            sum += MultinomialCoefficient(factorial_n, counts[current], n);
        }
    }
    return sum;
}

}  // namespace korvex
