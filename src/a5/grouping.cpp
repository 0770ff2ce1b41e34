// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/grouping.h"

#include <boost/unordered/unordered_flat_map.hpp>

#include "a5/composition_index.h"
#include "platform/screen.h"

namespace korvex {

// For each selected sample in order, counts how often each individual was drawn and looks that
// composition up by its hash: a new composition opens a group carrying the sample's R0, lambda and
// multinomial coefficient, and a repeat only raises the first group's tally.
Grouping GroupByComposition(const RecordSet& records, const std::vector<std::int32_t>& selected,
                            Screen& screen) {
    const std::int32_t n = records.sample_size();
    const double factorial_n = Factorial(n);

    Grouping grouping;
    CompositionIndex known(records, selected.size());
    // The index answers with a composition's first sample, so this map turns that sample into its
    // position in grouping.groups.
    boost::unordered_flat_map<std::int32_t, std::size_t> group_of_first_sample;
    Composition counts{};
    for (const std::int32_t s : selected) {
        CountComposition(records, s, counts);
        const auto [first_sample, added] = known.FindOrAdd(CompositionIndex::Hash(counts, n), s);
        if (!added) {
            CompositionGroup& group =
                grouping.groups[group_of_first_sample.find(first_sample)->second];
            // The beep comes once per group, when its composition is first met a second time;
            // later repeats stay silent.
            if (++group.tally == 2) screen.Beep();
            continue;
        }
        group_of_first_sample.emplace(s, grouping.groups.size());
        const double coefficient = MultinomialCoefficient(factorial_n, counts, n);
        grouping.groups.push_back({.composition = counts,
                                   .first_sample = s,
                                   .r0 = records.r0(s),
                                   .lambda = records.lambda(s),
                                   .coefficient = coefficient});
        // Repeats leave the loop before this line, so D holds each composition's coefficient once.
        grouping.coefficient_sum += coefficient;
    }
    return grouping;
}

}  // namespace korvex
