/*
 * Tests CalculateMNCforSpecBootSampleA on a lifetabl. SetSample fills the sample size, the sample
 * number and individuals 1..n of SpecSampleIndividual. The calculation then sets FactorialN,
 * SpecSampleMNC and SpecSampleCount, or throws AnalysisError for an individual outside 1..n. The
 * expected numbers follow from dividing n! by each individual's count factorial in turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/number_text.h"
#include "specsample/spec_sample.h"

namespace korvex {
namespace {

// Positions are 1-based: individual p goes to SpecSampleIndividual[p + 1], and index 0 is left
// unset. Entries past n keep whatever they held.
void SetSample(lifetabl& lt, const std::vector<std::int32_t>& individuals,
               std::int32_t number = 1) {
    lt.BootSampleSize = static_cast<std::int32_t>(individuals.size());
    lt.SpecSampleNumber = number;
    for (std::size_t p = 0; p < individuals.size(); ++p) {
        lt.SpecSampleIndividual[p + 1] = individuals[p];
    }
}

std::vector<std::int32_t> Repeated(std::int32_t individual, std::int32_t times) {
    return std::vector<std::int32_t>(static_cast<std::size_t>(times), individual);
}

std::vector<std::int32_t> AllDistinct(std::int32_t n) {
    std::vector<std::int32_t> individuals;
    for (std::int32_t i = n; i >= 1; --i) individuals.push_back(i);
    return individuals;
}

// what the sample is, its individuals, n! and the coefficient as standard text
struct MncCase {
    const char* what;
    std::vector<std::int32_t> individuals;
    const char* factorial;
    const char* mnc;
};

TEST(CalculateMNCforSpecBootSampleA, CoefficientInTheOrderOfDivisions) {
    // The individuals {2, 1, 3, 1, 2, 1} give counts 3, 2 and 1. So 720 / 3! / 2! / 1! = 720 / 6 /
    // 2 = 60.
    const MncCase cases[] = {
        {"n = 1", {1}, "1", "1"},
        {"worked example: counts 3, 2, 1", {2, 1, 3, 1, 2, 1}, "720", "60"},
        {"six distinct individuals", AllDistinct(6), "720", "720"},
        {"72 distinct individuals", AllDistinct(72), "6.12344583768861E+103",
         "6.12344583768861E+103"},
        // One individual drawn n times: 1 in exact arithmetic, but n! divided
        // by 2, 3, ..., n one factor at a time falls just short for 39 and 71.
        {"one individual 38 times", Repeated(5, 38), "5.23022617466601E+44", "1"},
        {"one individual 39 times", Repeated(5, 39), "2.03978820811974E+46", "0.999999999999999"},
        {"one individual 71 times", Repeated(71, 71), "8.50478588567862E+101", "0.999999999999999"},
        {"one individual 72 times", Repeated(1, 72), "6.12344583768861E+103", "1"},
    };
    for (const MncCase& c : cases) {
        SCOPED_TRACE(c.what);
        lifetabl lt;
        SetSample(lt, c.individuals);
        CalculateMNCforSpecBootSampleA(lt);
        EXPECT_EQ(StandardNumberText(lt.FactorialN), c.factorial);
        EXPECT_EQ(StandardNumberText(lt.SpecSampleMNC), c.mnc);
    }
}

// For {4, 4, 1, 4, 2} the counts of individuals 1 to 5 are 1, 1, 0, 3 and 0. Index 0 and index 6,
// outside 1..n, keep the 9 that was written before.
TEST(CalculateMNCforSpecBootSampleA, CountsEachIndividualOverStaleEntries) {
    lifetabl lt;
    SetSample(lt, {4, 4, 1, 4, 2});
    // Counts left from a larger sample: entries 1..n are rewritten, the rest
    // are neither used nor touched.
    for (int i = 0; i <= 72; ++i) lt.SpecSampleCount[i] = 9;
    CalculateMNCforSpecBootSampleA(lt);
    const std::int32_t expected[] = {9, 1, 1, 0, 3, 0, 9};
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(lt.SpecSampleCount[i], expected[i]) << "individual " << i;
    EXPECT_EQ(lt.SpecSampleMNC, 20);  // 5! / 3!
}

TEST(CalculateMNCforSpecBootSampleA, IndividualOutsideTheSampleIsAnError) {
    // individuals of a sample of 3, the message
    const std::pair<std::vector<std::int32_t>, const char*> cases[] = {
        {{1, 4, 2},
         "Bootstrap sample 17 cannot be analysed: the individual at position 2 is 4, but a "
         "sample of 3 individuals holds only individuals 1 to 3."},
        {{1, 2, 0},
         "Bootstrap sample 17 cannot be analysed: the individual at position 3 is 0, but a "
         "sample of 3 individuals holds only individuals 1 to 3."},
        {{-5, 2, 3},
         "Bootstrap sample 17 cannot be analysed: the individual at position 1 is -5, but a "
         "sample of 3 individuals holds only individuals 1 to 3."},
        {{32767, 2, 3},
         "Bootstrap sample 17 cannot be analysed: the individual at position 1 is 32767, but a "
         "sample of 3 individuals holds only individuals 1 to 3."},
    };
    // Each case is stored as sample 17, so every message names sample 17. The position in the
    // message is 1-based.
    for (const auto& [individuals, message] : cases) {
        lifetabl lt;
        SetSample(lt, individuals, 17);
        try {
            CalculateMNCforSpecBootSampleA(lt);
            ADD_FAILURE() << "no error for " << message;
        } catch (const AnalysisError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
    }

    // A sample size of 73 is refused with AnalysisError as well.
    lifetabl too_large;
    SetSample(too_large, {1});
    too_large.BootSampleSize = 73;
    EXPECT_THROW(CalculateMNCforSpecBootSampleA(too_large), AnalysisError);
}

}  // namespace
}  // namespace korvex
