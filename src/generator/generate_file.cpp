// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/generate_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "generator/generate_cohort.h"
#include "generator/generate_output.h"
#include "generator/generate_rates.h"

namespace korvex::generator {
namespace {

// Significant digits of a rate: with no more than these, every text typed or
// read anywhere gives back one and the same double.
constexpr int kRateDigits = std::numeric_limits<double>::digits10;
// Room for one number's text: a rate's digits with sign, point and exponent,
// or a sample number's digits.
constexpr std::size_t kMostNumberChars = 32;
static_assert(kRateDigits + std::string_view("-.e-308").size() <= kMostNumberChars);
static_assert(std::numeric_limits<std::int64_t>::digits10 + 1 <= kMostNumberChars);

// The fixed texts of a sample line, around its numbers.
constexpr std::string_view kSampleLabel = "\"Bootstrap sample no. ";
constexpr std::string_view kR0Label = ",\"R0\",";
constexpr std::string_view kLambdaLabel = ",\"lambda\",";
constexpr char kLineEnd[] = "\r\n";
constexpr std::size_t kMostIndividualChars = 3;  // a comma and two digits
static_assert(kMostIndividuals < 100);

// Room reserved for one sample line; the longest takes about two thirds of it.
constexpr std::size_t kMaxLineBytes = 512;
static_assert(kSampleLabel.size() + kMostNumberChars + 1 +
                  kMostIndividualChars * static_cast<std::size_t>(kMostIndividuals) +
                  kR0Label.size() + kMostNumberChars + kLambdaLabel.size() + kMostNumberChars +
                  std::string_view(kLineEnd).size() <=
              kMaxLineBytes);

// The ranks printed after writing and kept in the trailer.
constexpr std::int64_t kLowRankPerMille = 25;
constexpr std::int64_t kHighRankPerMille = 975;
constexpr std::int64_t kPerMille = 1000;

char* PutText(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

char* PutRate(char* at, double value) {
    return std::to_chars(at, at + kMostNumberChars, value, std::chars_format::general, kRateDigits)
        .ptr;
}

// Individual numbers are 1..kMostIndividuals: one or two digits.
char* PutIndividual(char* at, std::uint32_t individual) {
    *at++ = ',';
    if (individual >= 10) *at++ = static_cast<char>('0' + individual / 10);
    *at++ = static_cast<char>('0' + individual % 10);
    return at;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::int64_t CountMembers(const Cohort& cohort, bool (*keep)(const CohortMember&)) {
    return std::count_if(cohort.members.begin(), cohort.members.end(), keep);
}

void WriteHeader(OutputFile& out, const GenerateOptions& options) {
    const std::string n = std::to_string(options.individuals);
    out.Append(
        Quoted("Bootstrap samples of a simulated life-table cohort of " + n + " individuals") +
        kLineEnd);
    out.Append(Quoted("Drawn with replacement, seed " + std::to_string(options.seed)) + kLineEnd);
    out.Append(Quoted(options.condition) + kLineEnd);
    out.Append("\"Number of bootstrap samples (B)\"," + std::to_string(options.samples) +
               ",\"Bootstrap sample size (n)\"," + n + kLineEnd);
}

// Sixteen quoted fields, four to a line: what the cohort was and the ranks.
void WriteTrailer(OutputFile& out, const GenerateOptions& options, const Cohort& cohort,
                  const GenerateSummary& summary) {
    const auto count = [&](bool (*keep)(const CohortMember&)) {
        return Quoted(std::to_string(CountMembers(cohort, keep)));
    };
    const std::string lines[4][4] = {
        {"\"Cohort size\"", Quoted(std::to_string(options.individuals)), "\"Females\"",
         count([](const CohortMember& m) { return m.role == Role::kFemale; })},
        {"\"Laying females\"", count([](const CohortMember& m) { return m.offspring > 0; }),
         "\"Males\"", count([](const CohortMember& m) { return m.role == Role::kMale; })},
        {"\"Preadult deaths\"",
         count([](const CohortMember& m) { return m.role == Role::kPreadultDeath; }), "\"Seed\"",
         Quoted(std::to_string(options.seed))},
        {"\"R0 at rank 0.025\"", Quoted(summary.r0_low), "\"R0 at rank 0.975\"",
         Quoted(summary.r0_high)},
    };
    for (const auto& line : lines) {
        out.Append(line[0] + "," + line[1] + "," + line[2] + "," + line[3] + kLineEnd);
    }
}

// The R0 text of each offspring total, made once: many samples share a total.
class R0Texts {
  public:
    R0Texts(std::int64_t most, std::int32_t n)
        : n_(n), texts_(static_cast<std::size_t>(most) + 1) {}

    const std::string& operator[](std::int64_t offspring) {
        std::string& text = texts_[static_cast<std::size_t>(offspring)];
        if (text.empty()) text = RateText(static_cast<double>(offspring) / n_);
        return text;
    }

  private:
    std::int32_t n_ = 1;
    std::vector<std::string> texts_;
};

GenerateSummary Ranks(std::vector<std::int64_t> totals, R0Texts& texts) {
    if (totals.empty()) return {};
    const auto count = static_cast<std::int64_t>(totals.size());
    const auto at = [&](std::int64_t per_mille) {
        const auto nth = totals.begin() + (RankPosition(count, per_mille) - 1);
        std::nth_element(totals.begin(), nth, totals.end());
        return texts[*nth];
    };
    GenerateSummary summary;
    summary.r0_low = at(kLowRankPerMille);
    summary.r0_high = at(kHighRankPerMille);
    return summary;
}

// An option the file cannot be written with is refused before the file is
// created: a larger cohort would overflow a line's room, a quote in the
// condition line would end its field early.
void CheckOptions(const GenerateOptions& options) {
    if (options.individuals < 1 || options.individuals > kMostIndividuals) {
        throw KorvexError("the number of individuals must be 1 to " +
                          std::to_string(kMostIndividuals) + ", not " +
                          std::to_string(options.individuals));
    }
    if (options.samples < 0) {
        throw KorvexError("the number of bootstrap samples cannot be negative: " +
                          std::to_string(options.samples));
    }
    if (options.condition.find_first_of("\"\r\n") != std::string::npos) {
        throw KorvexError("the condition line cannot hold a double quote or a line break");
    }
}

}  // namespace

std::int64_t RankPosition(std::int64_t count, std::int64_t per_mille) {
    return korvex::RankPosition(count, Rank{per_mille, kPerMille});
}

std::string RateText(double value) {
    char text[kMostNumberChars];
    return std::string(text, PutRate(text, value));
}

GenerateSummary WriteBootstrapRecordFile(const GenerateOptions& options) {
    CheckOptions(options);
    const std::int32_t n = options.individuals;
    Random random(options.seed);
    const Cohort cohort = MakeCohort(n, random);
    R0Texts r0_texts(cohort.MaxOffspring() * n, n);
    std::vector<std::int64_t> totals(static_cast<std::size_t>(options.samples));

    OutputFile out(options.out);
    WriteHeader(out, options);
    const auto size = static_cast<std::uint32_t>(n);
    for (std::int64_t s = 1; s <= options.samples; ++s) {
        char* at = out.Reserve(kMaxLineBytes);
        at = PutText(at, kSampleLabel);
        at = std::to_chars(at, at + kMostNumberChars, s).ptr;
        *at++ = '"';
        PooledSchedule schedule;
        for (std::int32_t p = 1; p <= n; ++p) {
            const std::uint32_t individual = random.Below(size) + 1;
            at = PutIndividual(at, individual);
            schedule.Add(cohort.members[individual - 1]);
        }
        at = PutText(at, kR0Label);
        at = PutText(at, r0_texts[schedule.offspring]);
        at = PutText(at, kLambdaLabel);
        at = PutRate(at, FiniteRateOfIncrease(schedule, n));
        at = PutText(at, kLineEnd);
        out.Advance(at);
        totals[static_cast<std::size_t>(s - 1)] = schedule.offspring;
    }
    // R0 grows with the offspring total, so the totals' ranks are the R0s'.
    const GenerateSummary summary = Ranks(std::move(totals), r0_texts);
    WriteTrailer(out, options, cohort, summary);
    out.Commit();
    return summary;
}

}  // namespace korvex::generator
