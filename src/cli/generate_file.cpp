/*
 * Writes a simulated bootstrap record file from a seed: a cohort is drawn, then each sample line
 * picks n individuals with replacement, lists their numbers and gives the sample's R0 and lambda.
 * The header comes first, then the sample lines, each built in place in space reserved from
 * OutputFile, then a trailer with cohort counts and the R0 at ranks 0.025 and 0.975, and finally
 * Commit. R0Texts caches the R0 text of each offspring total, and both the sample lines and Ranks
 * read from it, so the trailer's R0s are the same text as in the lines.
 */
#include "cli/generate_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "cli/generate_cohort.h"
#include "cli/generate_output.h"
#include "cli/generate_rates.h"

namespace korvex::cli {
namespace {

// The longest sample line: label, 72 two-digit numbers, two labelled rates.
constexpr std::size_t kMaxLineBytes = 512;

// No bounds check: the caller must already hold enough reserved space.
char* PutText(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// General format with 15 significant digits, written into at most 32 bytes; returns the end of the
// written text, e.g. 2.5 gives "2.5".
char* PutRate(char* at, double value) {
    return std::to_chars(at, at + 32, value, std::chars_format::general, 15).ptr;
}

// Individual numbers are 1..72: one or two digits.
char* PutIndividual(char* at, std::uint32_t individual) {
    *at++ = ',';
    // Example: 7 gives ",7" and 42 gives ",42".
    if (individual >= 10) *at++ = static_cast<char>('0' + individual / 10);
    *at++ = static_cast<char>('0' + individual % 10);
    return at;
}

// No escaping is done, so text holding a double quote would break the field.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::int64_t CountMembers(const Cohort& cohort, bool (*keep)(const CohortMember&)) {
    return std::count_if(cohort.members.begin(), cohort.members.end(), keep);
}

// Four CRLF lines: a description with n, the seed, the condition, then B and n as labelled pairs.
void WriteHeader(OutputFile& out, const GenerateOptions& options) {
    const std::string n = std::to_string(options.individuals);
    out.Append(
        Quoted("Bootstrap samples of a simulated life-table cohort of " + n + " individuals") +
        "\r\n");
    out.Append(Quoted("Drawn with replacement, seed " + std::to_string(options.seed)) + "\r\n");
    out.Append(Quoted(options.condition) + "\r\n");
    out.Append("\"Number of bootstrap samples (B)\"," + std::to_string(options.samples) +
               ",\"Bootstrap sample size (n)\"," + n + "\r\n");
}

// Sixteen quoted fields, four to a line: what the cohort was and the ranks.
void WriteTrailer(OutputFile& out, const GenerateOptions& options, const Cohort& cohort,
                  const GenerateSummary& summary) {
    // The captureless lambdas below turn into the function pointers CountMembers takes; each count
    // comes back quoted.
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
        out.Append(line[0] + "," + line[1] + "," + line[2] + "," + line[3] + "\r\n");
    }
}

// The R0 text of each offspring total, made once: many samples share a total.
class R0Texts {
  public:
    // One slot for each offspring total from 0 to most, so every total passed in must lie in that
    // range.
    R0Texts(std::int64_t most, std::int32_t n)
        : n_(n), texts_(static_cast<std::size_t>(most) + 1) {}

    // An empty slot means its text is not made yet; RateText gives non-empty text for a number, so
    // each total is formatted at most once.
    const std::string& operator[](std::int64_t offspring) {
        std::string& text = texts_[static_cast<std::size_t>(offspring)];
        // R0 is the offspring total over n, e.g. 90 offspring among 30 individuals gives "3".
        if (text.empty()) text = RateText(static_cast<double>(offspring) / n_);
        return text;
    }

  private:
    std::int32_t n_ = 1;
    std::vector<std::string> texts_;
};

// totals is taken by value because nth_element reorders it; with no totals both texts stay empty.
GenerateSummary Ranks(std::vector<std::int64_t> totals, R0Texts& texts) {
    if (totals.empty()) return {};
    const auto count = static_cast<std::int64_t>(totals.size());
    const auto at = [&](std::int64_t per_mille) {
        // RankPosition counts from 1, hence the minus one; the second call reorders the already
        // shuffled vector, which nth_element allows.
        const auto nth = totals.begin() + (RankPosition(count, per_mille) - 1);
        std::nth_element(totals.begin(), nth, totals.end());
        return texts[*nth];
    };
    GenerateSummary summary;
    summary.r0_low = at(25);
    summary.r0_high = at(975);
    return summary;
}

}  // namespace

// Example: 1000 totals give position 1000 * 25 / 1000 + 1 = 26 for 0.025 and 976 for 0.975; with
// 10 totals, 0.975 gives 9 + 1 = 10, and the min keeps per_mille 1000 at count.
std::int64_t RankPosition(std::int64_t count, std::int64_t per_mille) {
    return std::min(count, count * per_mille / 1000 + 1);
}

std::string RateText(double value) {
    char text[32];
    return std::string(text, PutRate(text, value));
}

GenerateSummary WriteBootstrapRecordFile(const GenerateOptions& options) {
    const std::int32_t n = options.individuals;
    Random random(options.seed);
    const Cohort cohort = MakeCohort(n, random);
    // The largest possible sample total: n draws of the member with most offspring.
    R0Texts r0_texts(cohort.MaxOffspring() * n, n);
    std::vector<std::int64_t> totals(static_cast<std::size_t>(options.samples));

    OutputFile out(options.out);
    WriteHeader(out, options);
    const auto size = static_cast<std::uint32_t>(n);
    for (std::int64_t s = 1; s <= options.samples; ++s) {
        // Each sample line is written into this reserved space and handed back with Advance at its
        // end.
        char* at = out.Reserve(kMaxLineBytes);
        at = PutText(at, "\"Bootstrap sample no. ");
        at = std::to_chars(at, at + 20, s).ptr;
        *at++ = '"';
        PooledSchedule schedule;
        for (std::int32_t p = 1; p <= n; ++p) {
            // Individuals are numbered from 1 in the file but indexed from 0 in the cohort.
            const std::uint32_t individual = random.Below(size) + 1;
            at = PutIndividual(at, individual);
            schedule.Add(cohort.members[individual - 1]);
        }
        at = PutText(at, ",\"R0\",");
        // R0 comes from the shared cache, while lambda below is worked out afresh for each sample.
        at = PutText(at, r0_texts[schedule.offspring]);
        at = PutText(at, ",\"lambda\",");
        at = PutRate(at, FiniteRateOfIncrease(schedule, n));
        at = PutText(at, "\r\n");
        out.Advance(at);
        // Only the offspring total is kept per sample; Ranks turns totals into R0 text later.
        totals[static_cast<std::size_t>(s - 1)] = schedule.offspring;
    }
    // R0 grows with the offspring total, so the totals' ranks are the R0s'.
    const GenerateSummary summary = Ranks(std::move(totals), r0_texts);
    // The trailer needs the ranks, so it can only follow the last sample line.
    WriteTrailer(out, options, cohort, summary);
    out.Commit();
    return summary;
}

}  // namespace korvex::cli
