/*
 * Computes the coefficient of the sample held in the SpecSample fields. It first throws
 * AnalysisError for a size above MaxIndividuals or for any individual outside 1..n. It then
 * tallies how often each individual occurs and passes n! with those tallies to
 * MultinomialCoefficient. Both individuals and tallies are indexed from 1.
 */
#include <string>

#include "common/errors.h"
#include "common/multinomial.h"
#include "specsample/spec_sample.h"

namespace korvex {
namespace {

// Individual numbers index the counts: one outside 1..n would count in a slot
// the coefficient never reads, or outside the array.
void CheckIndividuals(const lifetabl& lt, std::int32_t n) {
    for (std::int32_t p = 1; p <= n; ++p) {
        const std::int32_t individual = lt.SpecSampleIndividual[p];
        // Every position is checked before any counting starts, so a bad value throws while
        // SpecSampleCount still holds its earlier contents.
        if (individual < 1 || individual > n) {
            throw AnalysisError(
                "Bootstrap sample " + std::to_string(lt.SpecSampleNumber) +
                " cannot be analysed: the individual at position " + std::to_string(p) + " is " +
                std::to_string(individual) + ", but a sample of " + std::to_string(n) +
                " individuals holds only individuals 1 to " + std::to_string(n) + ".");
        }
    }
}

}  // namespace

void CalculateMNCforSpecBootSampleA(lifetabl& lt) {
    const std::int32_t n = lt.BootSampleSize;
    if (n > lifetabl::MaxIndividuals) {
        throw AnalysisError("A bootstrap sample of " + std::to_string(n) +
                            " individuals is more than " +
                            std::to_string(lifetabl::MaxIndividuals) + " can be analysed.");
    }
    CheckIndividuals(lt, n);

    // For example, individuals 2, 2, 3 with n = 3 give the tallies 0, 2, 1; passing
    // SpecSampleCount + 1 starts the array at slot 1, so slot 0 is skipped.
    for (std::int32_t i = 1; i <= n; ++i) lt.SpecSampleCount[i] = 0;
    for (std::int32_t p = 1; p <= n; ++p) ++lt.SpecSampleCount[lt.SpecSampleIndividual[p]];

    lt.FactorialN = Factorial(n);
    lt.SpecSampleMNC = MultinomialCoefficient(lt.FactorialN, lt.SpecSampleCount + 1, n);
}

}  // namespace korvex
