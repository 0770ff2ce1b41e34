// SPDX-License-Identifier: GPL-3.0-or-later
// The multinomial coefficient of bootstrap samples named by number:
//
//   SpecificSampleRequest        the file, the first number, the last specific R0
//   FindSpecificSamples(request, next, progress) -> SpecificSampleResult
//   NextSample, SamplesFromList  what comes after each sample found
//   ReadSampleNumber(text)       a number as the desktop's box reads it
//   SampleList, ReadSampleList(texts or text)   a list of numbers named at once, read as every
//                                shell reads it: refused, ends at once, or out of order
//   FindListedSamples(request, found, progress) -> the run of a list (none when it ends at once)
//   OutOfOrderText(list)         "Sample numbers must increase: 10 follows 10, ..."
//   NotANumberText(kSampleNumberName, text)  a sample number expects a number, got "x"
//   SampleFoundLine(result)      one line per sample found, for a shell without boxes
//   SampleResultText, SampleNotFoundText   the messages of a run
#pragma once

#include "korvex/failure.h"
#include "specsample/sample_number.h"
#include "specsample/specific_sample_report.h"
#include "specsample/specific_samples.h"
