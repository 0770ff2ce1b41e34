// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own ways of writing and reading numbers, for front ends that
// show or write figures beside the engine's reports, so that they read alike:
//
//   StandardNumberText, ShortNumberText   numbers as the reports print them
//   GroupedNumberText                     numbers as the pictures write them ("150,000")
//   Rate, kRates, DescriptionOf           the rates (R0, lambda): names, keys, words
//   RateTag                               the specific value in the reports' names
//   ParseDecimal                          a decimal number, exactly as the reader reads one
//   ReadStrictNumber                      a number typed where nothing else may stand: korvex-cli's
//                                         arguments, the page's boxes (one finite number, whole)
//   NotANumberText                        --r0 expects a number, got "2,25"
//   ReadTypedNumber                       the leading number of a text, as the desktop's boxes
//                                         read it
//   Rank, ReadRank, RankPosition          the one rank rule
//   WholeSecondsBetween, DisplayTimeText  run times
//   ReportFile                            a file that is written whole or not at all
#pragma once

#include "common/decimal.h"
#include "common/number_text.h"
#include "common/rank.h"
#include "common/rate.h"
#include "common/report_file.h"
#include "common/strict_number.h"
#include "common/time_text.h"
#include "common/typed_number.h"
