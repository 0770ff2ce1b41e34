#include "a5/report_items.h"

#include <array>

#include "common/report_line.h"

namespace korvex {

const std::string& ShortIntegerText(std::int32_t value) {
    static const std::array<std::string, 73> kSmall = [] {
        std::array<std::string, 73> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = ShortNumberText(static_cast<double>(i));
        return texts;
    }();
    if (value >= 0 && value < 73) return kSmall[static_cast<std::size_t>(value)];
    thread_local std::string other;
    other = ShortNumberText(value);
    return other;
}

std::string Rule(char c) { return PrintedLine().Text(std::string(72, c)).str(); }

}  // namespace korvex
