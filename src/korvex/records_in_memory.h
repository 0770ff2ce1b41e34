// SPDX-License-Identifier: GPL-3.0-or-later
// A record set made from bootstrap samples held in memory, for a front end
// whose resampling is made elsewhere (the R package takes R's boot):
//
//   CompositionTable             how often each individual was drawn in each
//                                sample, and each sample's R0 and lambda
//   RecordSetFromCompositions(table, limits) -> RecordSet
#pragma once

#include "bootstrap/records_in_memory.h"
#include "korvex/failure.h"
