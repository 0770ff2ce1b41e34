// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bootstrap/record_set.h"
#include "common/multinomial.h"

namespace korvex {

// How often each individual 1..n was drawn into one bootstrap sample:
// counts[i - 1] for individual i. A count is at most 72, so a byte holds it.
using Composition = std::array<std::uint8_t, RecordLimits::kMostIndividuals>;

// Counts the individuals of sample s. An individual number outside 1..n
// cannot come from a bootstrap of n individuals out of n: it is an
// AnalysisError naming the file, the sample, the position and the value.
void CountComposition(const RecordSet& records, std::int32_t s, Composition& counts);
// The same without the error: false when an individual number is outside 1..n.
bool TryCountComposition(const RecordSet& records, std::int32_t s, Composition& counts);

// The same bits as MultinomialCoefficient over counts.data(), faster: most
// counts of a bootstrap sample are 0, 1 or 2, which divide by no odd number,
// so only the individuals with a count of 3 or more are visited, in order.
double MultinomialCoefficient(double factorial_n, const Composition& counts, std::int32_t n);

// The same bits again, for many compositions of one n: the divisions of a
// coefficient depend only on the counts of 3 or more, in the order of their
// individuals, and among bootstrap samples a few thousand such sequences
// come back again and again. The latest result of each is remembered, so a
// sequence met before costs a table lookup instead of its chain of divisions.
class MultinomialCoefficients {
  public:
    explicit MultinomialCoefficients(std::int32_t n);
    double Of(const Composition& counts);

  private:
    struct Remembered {
        std::uint64_t sequence = ~std::uint64_t{0};  // no sequence is all ones
        double divided = 0;
    };
    static constexpr int kPlaceBits = 12;

    std::int32_t n_;
    double factorial_n_;
    std::vector<Remembered> remembered_;
};

}  // namespace korvex
