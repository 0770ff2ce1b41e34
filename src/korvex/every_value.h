// SPDX-License-Identifier: GPL-3.0-or-later
// Observed against expected for every value of a rate, in one pass.
//
//   AnalyseEveryValue(records, rates, sums, progress) -> one EveryValueTable per rate
//   EveryValueTable              the rows (value, S, different life tables, D) ascending,
//                                FiguresOf(row) for E to H, the sums and the compositions
//                                met with more than one value
//   EveryValueCsvPath(data_file_path, rate), WriteEveryValueCsv(table, path)
//   WriteEveryValueJson(out, table, csv_path, indent), EveryValueJson(table)  (a5_json.h)
//   EveryValueSummary(table)     the lines korvex-cli prints
#pragma once

#include "a5/every_value.h"
#include "a5/every_value_output.h"
#include "korvex/specific_rate.h"
