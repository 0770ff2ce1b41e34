// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/seventeen_digits.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace korvex {
namespace {

// The digits correctly rounded by the library, slowly: for the values that
// the whole-number path below does not take. std::to_chars where the library
// has it for doubles, since it reads no locale (a Qt application sets the
// user's, whose decimal point may be a comma).
char* LibraryDigits(char* out, double value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(out, out + 32, value, std::chars_format::general, 17).ptr;
#else
    char text[40];
    const int length = std::snprintf(text, sizeof text, "%.17g", value);
    std::memcpy(out, text, static_cast<std::size_t>(length));
    return out + length;
#endif
}

constexpr std::uint64_t kSixteenDigits = 10'000'000'000'000'000u;     // 10^16
constexpr std::uint64_t kSeventeenDigits = 100'000'000'000'000'000u;  // 10^17

// The 17 digits of `significand` (10^16 <= significand < 10^17) times
// 10^(exponent - 16), laid out as %.17g lays them out: trailing zeros
// dropped, in exponent form below 10^-4 and from 10^17 on.
char* Lay(char* out, std::uint64_t significand, int exponent) {
    // Two digits at a time from the right, the last one alone.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char digits[17];
    for (int i = 15; i > 0; i -= 2) {
        const auto pair = static_cast<std::size_t>(significand % 100) * 2;
        significand /= 100;
        digits[i] = kPairs[pair];
        digits[i + 1] = kPairs[pair + 1];
    }
    digits[0] = static_cast<char>('0' + significand);
    int count = 17;
    while (count > 1 && digits[count - 1] == '0') --count;
    if (exponent < -4 || exponent >= 17) {
        *out++ = digits[0];
        if (count > 1) *out++ = '.';
        for (int i = 1; i < count; ++i) *out++ = digits[i];
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
        *out++ = static_cast<char>('0' + magnitude / 10 % 10);
        *out++ = static_cast<char>('0' + magnitude % 10);
        return out;
    }
    if (exponent < 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i) *out++ = '0';
        for (int i = 0; i < count; ++i) *out++ = digits[i];
        return out;
    }
    for (int i = 0; i <= exponent; ++i) *out++ = digits[i];
    if (count > exponent + 1) *out++ = '.';
    for (int i = exponent + 1; i < count; ++i) *out++ = digits[i];
    return out;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Wide;  // GCC and Clang have it

// 5^k for k = 0..32: 5^32 < 2^75, so a significand of 53 bits times any of
// them stays below 2^128.
constexpr int kMostFives = 32;
constexpr std::array<Wide, kMostFives + 1> kFives = [] {
    std::array<Wide, kMostFives + 1> fives{};
    fives[0] = 1;
    for (std::size_t k = 1; k < fives.size(); ++k) fives[k] = 5 * fives[k - 1];
    return fives;
}();

// value = m x 2^e scaled by 10^p = m x 5^p x 2^(e + p), exactly, for
// 0 <= p <= 32 and e + p < 0 (a value below 10^17 with a fraction): the
// whole part and whether the rest is below, at or above one half.
bool WholeNumberDigits(double value, std::uint64_t& significand, int& exponent) {
    // (memcpy for std::bit_cast, which emscripten's C++ library lacks.)
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0) return false;  // subnormal
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = biased - 1075;
    // The decimal exponent, perhaps one too small near a power of ten.
    exponent = static_cast<int>(std::floor((e + 52) * 0.30102999566398119521));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int p = 16 - exponent;
        const int shift = -(e + p);
        if (p < 0 || p > kMostFives || shift <= 0 || shift >= 128) return false;
        const Wide scaled = Wide{m} * kFives[static_cast<std::size_t>(p)];
        const Wide whole = scaled >> shift;
        if (whole >= kSeventeenDigits) {
            ++exponent;
            continue;
        }
        if (whole < kSixteenDigits) return false;  // never: the estimate is at most one low
        const Wide rest = scaled - (whole << shift);
        const Wide half = Wide{1} << (shift - 1);
        auto rounded = static_cast<std::uint64_t>(whole);
        if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
        if (rounded == kSeventeenDigits) {
            rounded = kSixteenDigits;
            ++exponent;
        }
        significand = rounded;
        return true;
    }
    return false;
}
#endif

}  // namespace

char* WriteSeventeenDigits(char* out, double value) {
#if defined(__SIZEOF_INT128__)
    // Values with a fraction whose 17 digits a 128-bit product holds exactly
    // (about 10^-16 to 10^17: a table's rates, probabilities and counts) take
    // the fast path; the rest (its coefficient sums, 10^40 and more) the
    // library's.
    if (value != 0 && std::isfinite(value)) {
        const bool negative = value < 0;
        std::uint64_t significand = 0;
        int exponent = 0;
        if (WholeNumberDigits(negative ? -value : value, significand, exponent)) {
            if (negative) *out++ = '-';
            return Lay(out, significand, exponent);
        }
    }
#endif
    return LibraryDigits(out, value);
}

}  // namespace korvex
