// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/sans_text_width.h"

#include <array>
#include <cstdint>

namespace korvex::plot {
namespace {

// The advances in kAdvances are in these units, so the sum of a text's advances is divided by this
// to give ems before it is scaled by the pixel size.
constexpr double kUnitsPerEm = 2048;
constexpr char kFirst = ' ';
constexpr char kLast = '~';

// The advance widths of Liberation Sans Regular from " " to "~", in units
// of 1/2048 em (the font's own hmtx table).
constexpr std::array<std::uint16_t, kLast - kFirst + 1> kAdvances = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569,  569,  569,  961,  1139,
    682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139,
    1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196,
};
constexpr std::uint16_t kDigitAdvance = 1139;

}  // namespace

double SansTextWidth(std::string_view text, double pixels) {
    double units = 0;
    for (const char c : text) {
        // A UTF-8 continuation byte (10xxxxxx) is skipped, so a letter of several bytes counts
        // once, through its lead byte.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // inside a letter
        // Lead bytes, control characters and DEL fall outside ' '..'~' whether char is signed or
        // not, so they take kDigitAdvance; "é" (C3 A9) counts 1139 units, 1139 × 20 / 2048 ≈ 11.12
        // pixels at 20 pixels.
        units += (c >= kFirst && c <= kLast) ? kAdvances[static_cast<std::size_t>(c - kFirst)]
                                             : kDigitAdvance;
    }
    // Empty text gives 0.
    return units * pixels / kUnitsPerEm;
}

}  // namespace korvex::plot
