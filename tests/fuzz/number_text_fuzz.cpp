// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts and the reading of typed numbers. The first 8 bytes are a
// double: for every finite value the standard number text has at most 15
// significant digits, no NaN or infinity, the exponent form exactly where the
// rounded magnitude is 1E15 or more or below 1E-4, and reads back as the value
// rounded to 15 significant digits (by printf and strtod in the C locale); the
// short text is the standard text with its blank or sign. The whole input, as
// typed text, reads as a finite number or is refused as out of range.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/number_text.h"
#include "common/typed_number.h"
#include "fuzz/fuzz_file.h"

namespace {

using korvex::fuzz::Violated;

double RoundedTo15Digits(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", v);
    return std::strtod(buffer, nullptr);
}

// Counts the significant digits of a standard number text and checks its shape.
int SignificantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find('E'));
    const auto first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return mantissa == "0" ? 1 : -1;
    int digits = 0;
    for (std::size_t i = first; i < mantissa.size(); ++i) digits += mantissa[i] != '.';
    if (mantissa.find('.') != std::string::npos && mantissa.back() == '0') {
        Violated("a trailing zero after the point: " + text);
    }
    return digits;
}

void CheckShape(const std::string& text, double rounded) {
    if (text.find_first_not_of("0123456789.E+-") != std::string::npos) {
        Violated("a foreign character in " + text);
    }
    const double magnitude = std::fabs(rounded);
    const bool exponent_form = text.find('E') != std::string::npos;
    if (rounded != 0 && exponent_form != (magnitude >= 1e15 || magnitude < 1e-4)) {
        Violated("wrong form for " + text);
    }
    if (exponent_form) {
        const std::string exponent = text.substr(text.find('E') + 1);
        if (exponent.size() < 3 || (exponent[0] != '+' && exponent[0] != '-')) {
            Violated("wrong exponent in " + text);
        }
    }
    if (text.starts_with(".") || text.starts_with("-."))
        Violated("no zero before the point: " + text);
}

void CheckDouble(double v) {
    if (!std::isfinite(v)) return;
    const std::string text = korvex::StandardNumberText(v);
    const int digits = SignificantDigits(text);
    if (digits < 1 || digits > 15) Violated("not 1 to 15 significant digits: " + text);
    const double rounded = RoundedTo15Digits(v);
    CheckShape(text, rounded);

    const korvex::TypedNumber back = korvex::ReadTypedNumber(text);
    if (std::isinf(rounded)) {
        // Above 1.797693134862315E+308 the 15-digit text lies beyond the
        // largest double: reading it back is refused, never a wrong value.
        if (!back.out_of_range)
            Violated("a text beyond the largest double is not refused: " + text);
        return;
    }
    if (back.out_of_range || back.value != rounded) Violated("does not read back: " + text);
    if (std::signbit(back.value) && back.value == 0) Violated("-0 written with a sign: " + text);

    const std::string short_text = korvex::ShortNumberText(v);
    std::string expected = text;
    if (!text.starts_with("-")) expected = " " + (text.starts_with("0.") ? text.substr(1) : text);
    if (short_text != expected) Violated("short text \"" + short_text + "\" for " + text);
    if (korvex::ReadTypedNumber(short_text).value != rounded)
        Violated("short text does not read back");
}

void CheckTyped(std::string_view answer) {
    const korvex::TypedNumber typed = korvex::ReadTypedNumber(answer);
    if (!std::isfinite(typed.value)) Violated("a typed number read as non-finite");
    if (typed.out_of_range && typed.value != 0) Violated("a refused number kept a value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= sizeof(double)) {
        double v = 0;
        std::memcpy(&v, data, sizeof v);
        CheckDouble(v);
    }
    CheckTyped(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
