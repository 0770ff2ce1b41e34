// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a bootstrap record file, the first request of every analysis:
//
//   ReadOptions, ConditionCorrection   the request: what to keep of an old condition line
//   IsAcceptedCondition(line)          whether a front end must ask about the line
//   ReadConditionLine(path)            the line alone, for a front end that asks first
//   ReadRecordFileHeader(path)         B and n, for a front end that asks only of a record file
//   ReadRecordFile(path, options, progress) -> RecordSet
//   PartedRecordFileReading, FilePartReader  the same reading, a large file's parts
//                                      read by readers that are not threads (the page's workers)
//   RecordSet                          B, n, each sample's individuals, R0 and lambda
//   DescribeRowKernels()               how this processor reads the rows of individuals
#pragma once

#include "bootstrap/condition_line.h"
#include "bootstrap/file_parts.h"
#include "bootstrap/record_file_loading.h"
#include "bootstrap/record_set.h"
#include "bootstrap/row_kernel.h"
#include "korvex/failure.h"
