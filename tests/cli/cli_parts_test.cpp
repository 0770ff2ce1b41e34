// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of korvex-cli that read what users type and write what other
// programs read: ranks, CSV fields and numbers; and the CSV reader the tests
// use to read them back.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "cli/csv_reader.h"
#include "common/rank.h"
#include "generator/generate_file.h"
#include "korvex/specific_rate.h"

namespace korvex::cli {
namespace {

// Each rank is read as an exact fraction with a power of ten below it, one zero for each decimal:
// "0.025" gives 25/1000 and "000.5" gives 5/10. The cases accept values from 0 to 1 with at most
// 18 decimals, and refuse a sign, an exponent, a blank inside the number and a lone point.
TEST(RankText, ReadsDecimalsFromZeroToOneExactly) {
    // Columns: text, numerator, denominator (0 for a text that is no rank).
    const std::tuple<const char*, std::int64_t, std::int64_t> kCases[] = {
        {"0", 0, 1},
        {"1", 1, 1},
        {"0.025", 25, 1000},
        {".975", 975, 1000},
        {"1.", 1, 1},
        {"1.000", 1000, 1000},
        {"000.5", 5, 10},
        {"0.123456789012345678", 123456789012345678, 1'000'000'000'000'000'000},
        {"1.000000000000000000", 1'000'000'000'000'000'000, 1'000'000'000'000'000'000},
        {"0.1234567890123456789", 0, 0},  // 19 decimals
        {"1.000000000000000001", 0, 0},
        {"1.5", 0, 0},
        {"2", 0, 0},
        {"10", 0, 0},
        {"99999999999999999999999", 0, 0},
        {"-0", 0, 0},
        {"+0.5", 0, 0},
        {" 0.5\t", 5, 10},  // blanks around it are allowed
        {"0. 5", 0, 0},
        {"5e-1", 0, 0},
        {"0..5", 0, 0},
        {".", 0, 0},
        {"", 0, 0},
        {"nan", 0, 0},
    };
    // A zero denominator marks a text that must be refused. An accepted text must match on both
    // parts, so "1.000" has to stay 1000/1000 and not be reduced to 1/1.
    for (const auto& [text, numerator, denominator] : kCases) {
        const auto rank = ReadRank(text);
        if (denominator == 0) {
            EXPECT_FALSE(rank.has_value()) << text;
            continue;
        }
        // ASSERT ends the test here so that an empty rank is never dereferenced below.
        ASSERT_TRUE(rank.has_value()) << text;
        EXPECT_EQ(rank->numerator, numerator) << text;
        EXPECT_EQ(rank->denominator, denominator) << text;
    }
}

// The text ranks are checked against the generator's per-mille ranks at every thousandth, for
// counts from 1 up to 2,000,002.
TEST(RankText, PositionsAgreeWithTheGeneratorsPrintedRanks) {
    for (const std::int64_t count : {1, 7, 39, 40, 300, 1000, 2'000'002}) {
        for (std::int64_t per_mille = 0; per_mille <= 1000; ++per_mille) {
            // The whole part is per_mille / 1000, which is 0 or 1. The decimals are 1000 +
            // per_mille % 1000 with the leading 1 dropped: for 25 that is "1025" → "025", so the
            // text is "0.025"; 1000 gives "1.000".
            const std::string text = std::to_string(per_mille / 1000) + "." +
                                     std::to_string(1000 + per_mille % 1000).substr(1);
            // ReadRank is dereferenced without a check because each text built above has three
            // decimals between 0 and 1, which the previous test accepts.
            EXPECT_EQ(RankPosition(count, *ReadRank(text)),
                      generator::RankPosition(count, per_mille))
                << count << " at " << text;
        }
    }
    // Columns: count, rank, position: floor(count × rank) + 1, at most count.
    const std::tuple<std::int64_t, const char*, std::int64_t> kCases[] = {
        {100, "0.57", 58},  // 0.57 as a double is a little less than 0.57
        {1000, "0.975", 976},
        {13, "0.92307692307692307", 12},
        {13, "0.923076923076923077", 13},
        {2'000'002, "0.999999999999999999", 2'000'002},
        {2'000'002, "0.000000499999500001", 2},
        {2'000'002, "0.0000004999995", 1},
    };
    // Worked cases: for 13 at 0.92307692307692307, 13 × rank = 11.99999999999999991, which floors
    // to 11, so the position is 12. One more decimal, 0.923076923076923077, gives
    // 12.000000000000000001, so the position is 13. For 100 at exact 57/100 the product is 57, so
    // the position is 58.
    for (const auto& [count, rank, position] : kCases) {
        EXPECT_EQ(RankPosition(count, *ReadRank(rank)), position) << rank;
    }
}

// A field is quoted when it holds a comma, a quote, CR or LF, and a quote inside it is doubled.
// Plain text, blanks included, stays bare.
TEST(LifeTableCsv, FieldsAreQuotedOnlyWhereRfc4180AsksForIt) {
    // Columns: text, field.
    const std::pair<const char*, const char*> kCases[] = {
        {"i1", "i1"},
        {"", ""},
        {"a b", "a b"},
        {"a,b", "\"a,b\""},
        {"say \"R0\"", "\"say \"\"R0\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\n", "\"line\n\""},
        {"\"", "\"\"\"\""},
    };
    // Beyond the exact text, each field must survive a round trip: two copies are joined by a
    // comma and ended with CR LF, and they must read back as one row of two equal fields.
    for (const auto& [text, field] : kCases) {
        EXPECT_EQ(CsvField(text), field) << text;
        const auto rows = testing::ReadCsv(CsvField(text) + "," + CsvField(text) + "\r\n");
        ASSERT_TRUE(rows.has_value()) << text;
        EXPECT_EQ(*rows, std::vector<testing::CsvRow>({{text, text}})) << text;
    }
}

TEST(LifeTableCsv, NumbersAreTheShortestTextOfTheSameDouble) {
    // Columns: value, text.
    const std::pair<double, const char*> kCases[] = {
        {2.25, "2.25"},
        {0, "0"},
        {-0.0, "-0"},
        {3, "3"},
        {0.1, "0.1"},
        {1.04701537031708, "1.04701537031708"},
        {1.0 / 3, "0.3333333333333333"},
        {1e30, "1e+30"},
        {304112751022080000, "304112751022080000"},
        {6.1234458376886e103, "6.1234458376886e+103"},
        {1e-7, "1e-07"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    for (const auto& [value, text] : kCases) {
        EXPECT_EQ(CsvNumber(value), text);
        // read starts at 1 because from_chars leaves the value untouched when it fails. A failed
        // parse therefore can't pass for 0 or -0.
        double read = 1;
        const std::string written = CsvNumber(value);
        std::from_chars(written.data(), written.data() + written.size(), read);
        // The sign is checked apart because -0.0 == 0.0 holds, so EXPECT_EQ alone would accept "0"
        // for -0.0.
        EXPECT_EQ(std::signbit(read), std::signbit(value)) << text;
        EXPECT_EQ(read, value) << text;
    }
}

// The reader's own cases. A lone LF or a missing final line break is accepted, and a bare quote or
// a lone CR is refused.
TEST(CsvReader, ReadsRfc4180AndRefusesWhatBreaksIt) {
    using Rows = std::vector<testing::CsvRow>;
    // Columns: text, rows (none for a text the reader refuses).
    const std::pair<const char*, std::optional<Rows>> kCases[] = {
        {"", Rows{}},
        {"a,b\r\n1,2\r\n", Rows{{"a", "b"}, {"1", "2"}}},
        {"a,b\n1,2", Rows{{"a", "b"}, {"1", "2"}}},
        {"a,,\r\n", Rows{{"a", "", ""}}},
        {"\"a\"\"b\",\"c,d\"\r\n", Rows{{"a\"b", "c,d"}}},
        {"\"x\r\ny\"\r\n", Rows{{"x\r\ny"}}},
        {"\"\"\r\n", Rows{{""}}},
        {"a\"b\r\n", std::nullopt},
        {"\"open\r\n", std::nullopt},
        {"\"closed\"x\r\n", std::nullopt},
        {"a\rb\r\n", std::nullopt},
    };
    // The whole optional is compared, so a refused text must give nullopt, not the rows read
    // before the fault.
    for (const auto& [text, rows] : kCases) {
        EXPECT_EQ(testing::ReadCsv(text), rows) << text;
    }
}

}  // namespace
}  // namespace korvex::cli
