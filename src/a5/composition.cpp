#include "a5/composition.h"

#include <string>

#include "common/errors.h"

namespace korvex {

void CountComposition(const lifetabl& lt, std::int32_t s, Composition& counts) {
    const std::int32_t n = lt.BootSampleSize;
    counts.fill(0);
    const std::int16_t* individuals = lt.BootIndividualTable.row(static_cast<std::size_t>(s));
    for (std::int32_t p = 1; p <= n; ++p) {
        const std::int32_t individual = individuals[p];
        if (individual < 1 || individual > n) {
            throw AnalysisError("Bootstrap sample " + std::to_string(s) + " of \"" +
                                lt.DataFileName + "\" holds the individual number " +
                                std::to_string(individual) + " at position " + std::to_string(p) +
                                ". A bootstrap sample of " + std::to_string(n) +
                                " individuals can only hold individuals 1 to " +
                                std::to_string(n) + ".");
        }
        ++counts[static_cast<std::size_t>(individual - 1)];
    }
}

double Factorial(std::int32_t n) {
    double factorial = 1.0;
    for (std::int32_t r = 1; r <= n; ++r) factorial = r * factorial;
    return factorial;
}

double MultinomialCoefficient(double factorial_n, const Composition& counts, std::int32_t n) {
    double coefficient = factorial_n;
    for (std::int32_t i = 0; i < n; ++i) {
        const int c = counts[static_cast<std::size_t>(i)];
        for (int divisor = 2; divisor <= c; ++divisor) coefficient /= divisor;
    }
    return coefficient;
}

}  // namespace korvex
