// SPDX-License-Identifier: GPL-3.0-or-later
#include "specsample/sample_coefficient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/errors.h"
#include "common/number_text.h"

namespace korvex {
namespace {

// A record set whose sample `number` holds `individuals`.
RecordSet WithSample(const std::vector<std::int16_t>& individuals, std::int32_t number = 1) {
    RecordSet records;
    records.set_path("cohort.txt");
    records.Resize(number, static_cast<std::int32_t>(individuals.size()));
    records.StoreIndividuals(number, individuals.data());
    records.rate(Rate::kR0, number) = 2.5;
    records.rate(Rate::kLambda, number) = 1.25;
    return records;
}

std::vector<std::int16_t> Repeated(std::int16_t individual, std::int16_t times) {
    return std::vector<std::int16_t>(static_cast<std::size_t>(times), individual);
}

std::vector<std::int16_t> AllDistinct(std::int16_t n) {
    std::vector<std::int16_t> individuals;
    for (std::int16_t i = n; i >= 1; --i) individuals.push_back(i);
    return individuals;
}

// what the sample is, its individuals, n! and the coefficient as standard text
struct CoefficientCase {
    const char* what;
    std::vector<std::int16_t> individuals;
    const char* factorial;
    const char* coefficient;
};

TEST(AnalyseSample, CoefficientInTheOrderOfDivisions) {
    const CoefficientCase cases[] = {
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
    for (const CoefficientCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SampleResult result = AnalyseSample(WithSample(c.individuals), 1);
        EXPECT_EQ(StandardNumberText(Factorial(static_cast<std::int32_t>(c.individuals.size()))),
                  c.factorial);
        EXPECT_EQ(StandardNumberText(result.coefficient), c.coefficient);
        EXPECT_EQ(result.sample, 1);
        EXPECT_EQ(result.r0, 2.5);
        EXPECT_EQ(result.lambda, 1.25);
    }
}

TEST(AnalyseSample, EntriesBeyondASmallerSampleAreNotCounted) {
    RecordSet records = WithSample({4, 4, 1, 4, 2, 6, 6});
    records.Resize(1, 5);  // a smaller file leaves positions 6 and 7 as they were
    EXPECT_EQ(AnalyseSample(records, 1).coefficient, 20);  // 5! / 3!
}

TEST(AnalyseSample, IndividualOutsideTheSampleIsAnErrorNamingItsPlace) {
    // individuals of a sample of 3, the individual and its position in the message
    const std::pair<std::vector<std::int16_t>, const char*> cases[] = {
        {{1, 4, 2}, "number 4 at position 2"},
        {{1, 2, 0}, "number 0 at position 3"},
        {{-5, 2, 3}, "number -5 at position 1"},
        {{32767, 2, 3}, "number 32767 at position 1"},
    };
    for (const auto& [individuals, place] : cases) {
        try {
            AnalyseSample(WithSample(individuals, 17), 17);
            ADD_FAILURE() << "no error for " << place;
        } catch (const AnalysisError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Bootstrap sample 17 of \"cohort.txt\" holds the individual " +
                          std::string(place) +
                          ". A bootstrap sample of 3 individuals can only hold individuals 1 "
                          "to 3.");
        }
    }
}

}  // namespace
}  // namespace korvex
