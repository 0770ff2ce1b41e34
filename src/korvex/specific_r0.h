// SPDX-License-Identifier: GPL-3.0-or-later
// The A5 analysis of one specific R0: which life tables have it, their
// compositions and multinomial coefficients, and how probable that R0 is.
//
//   SharedSums                   what the analyses of one read share (C, the different lambdas)
//   AnalyseSpecificR0(records, specific_r0, sums, progress) -> SpecificR0Result
//   SpecificR0Result             the selection, the groups (different life tables), the figures
//   SummaryFigures               A to H of the summary report, by meaning
//   SpecificR0ReportBase(data_file_path, specific_r0)
//   WriteA5Reports(records, result, report_base, run_seconds) -> the four report paths
//   SpecificR0FinalMessage(result, run_seconds)
//   R0Distribution               the R0s in ascending order: ranks, nearest values, histogram
//   A5JsonDocument(records, analyses)        korvex-cli's JSON document of the analyses of a read
//   WriteLifeTableCsv(records, result, base) its CSV of the different life tables
#pragma once

#include "a5/a5_json.h"
#include "a5/a5_reports.h"
#include "a5/life_table_csv.h"
#include "a5/r0_distribution.h"
#include "a5/specific_r0_analysis.h"
#include "a5/specific_r0_result.h"
#include "korvex/failure.h"
