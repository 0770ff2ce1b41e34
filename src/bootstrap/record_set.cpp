// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootstrap/record_set.h"

#include <algorithm>

namespace korvex {

std::array<std::int16_t, RecordLimits::kMostIndividuals> RecordSet::individuals_of(
    std::int32_t sample) const {
    std::array<std::int16_t, RecordLimits::kMostIndividuals> individuals{};
    for (std::int32_t p = 1; p <= sample_size_; ++p) {
        individuals[static_cast<std::size_t>(p - 1)] = individual(sample, p);
    }
    return individuals;
}

void RecordSet::StoreIndividuals(std::int32_t sample, const std::int16_t* individuals) {
    std::uint8_t* packed = individuals_.row(Row(sample));
    // n in a local and the test as an OR of high bytes, so that the loop is
    // vectorised: bytes may alias any member, and a running bool is not.
    const std::int32_t n = sample_size_;
    unsigned high_bytes = 0;  // 0 when every number is 0..255
    for (std::int32_t p = 0; p < n; ++p) {
        const auto bits = static_cast<std::uint16_t>(individuals[p]);
        high_bytes |= bits >> 8u;
        packed[p] = static_cast<std::uint8_t>(bits);
    }
    if (high_bytes == 0) return;
    for (std::int32_t p = 0; p < n; ++p) {
        if (individuals[p] >= 0 && individuals[p] <= 255) continue;
        packed[p] = 0;
        // Entries of an earlier, larger file may stand behind.
        const OddIndividual odd{sample, p + 1, individuals[p]};
        odd_individuals_.insert(
            std::upper_bound(odd_individuals_.begin(), odd_individuals_.end(), odd, EarlierPlace),
            odd);
    }
}

bool RecordSet::EarlierPlace(const OddIndividual& a, const OddIndividual& b) {
    return a.sample != b.sample ? a.sample < b.sample : a.position < b.position;
}

std::int16_t RecordSet::Unpacked(std::int32_t sample, std::int32_t position) const {
    const auto at = std::lower_bound(odd_individuals_.begin(), odd_individuals_.end(),
                                     OddIndividual{sample, position, 0}, EarlierPlace);
    const bool found =
        at != odd_individuals_.end() && at->sample == sample && at->position == position;
    return found ? at->value : 0;
}

void RecordSet::Resize(std::int32_t sample_count, std::int32_t sample_size) {
    sample_count_ = sample_count;
    sample_size_ = sample_size;
    // Sample 1 always has a row, even for a file without samples: the R0 box
    // offers its R0 as the default.
    const auto rows = static_cast<std::size_t>(sample_count < 1 ? 1 : sample_count) + 1;
    individuals_.EnsureRows(rows);
    r0s_.EnsureRows(rows);
    lambdas_.EnsureRows(rows);
    // The samples of the new file are stored anew; those beyond it stay.
    std::erase_if(odd_individuals_,
                  [&](const OddIndividual& odd) { return odd.sample <= sample_count; });
}

}  // namespace korvex
