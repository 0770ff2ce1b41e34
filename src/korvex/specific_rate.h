// SPDX-License-Identifier: GPL-3.0-or-later
// The A5 analysis of one specific R0 or lambda: which life tables have it,
// their compositions and multinomial coefficients, and how probable that
// value is.
//
//   Rate, SpecificRate           the rate selected by (R0 or lambda) and its specific value
//   kRates, DescriptionOf(rate)  one row per rate: its names, options, keys, tag and words
//                                (common/rate.h); code indexes it, never asks "R0 or lambda?"
//   SharedSums                   what the analyses of one read share (C, the different values)
//   AnalyseSpecificRate(records, specific, sums, progress) -> SpecificRateResult
//   PrepareSharedSums(records, sums, progress)  what the analyses of a read share, ahead
//   SpecificRateResult           the selection, the groups (different life tables), the figures
//   SummaryFigures               A to H of the summary report, by meaning
//   SpecificRateReportBase(data_file_path, specific)
//   WriteA5Reports(records, result, report_base, run_seconds) -> the four report paths
//   SpecificRateFinalMessage(result, run_seconds)
//   RateDistribution             the values of a rate in ascending order: ranks, nearest
//                                values, histogram
//   A5JsonDocument(records, analyses)        korvex-cli's JSON document of the analyses of a read
//   WriteLifeTableCsv(records, result, base) its CSV of the different life tables
#pragma once

#include "a5/a5_json.h"
#include "a5/a5_reports.h"
#include "a5/life_table_csv.h"
#include "a5/rate.h"
#include "a5/rate_distribution.h"
#include "a5/specific_rate_analysis.h"
#include "a5/specific_rate_result.h"
#include "korvex/failure.h"
