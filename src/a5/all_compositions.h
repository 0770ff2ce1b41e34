// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bootstrap/record_set.h"
#include "common/progress.h"

namespace korvex {

// C: the sum of the multinomial coefficients of the different compositions
// among all samples, each composition counted once, at its first sample, in
// sample order (which fixes the rounding of the sum). Stage::kComposing.
double SumOfDistinctCoefficients(const RecordSet& records, Progress& progress);

}  // namespace korvex
