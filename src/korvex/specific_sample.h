// SPDX-License-Identifier: GPL-3.0-or-later
// The multinomial coefficient of bootstrap samples named by number:
//
//   SpecificSampleRequest        the file, the first number, the last specific R0
//   FindSpecificSamples(request, next, progress) -> SpecificSampleResult
//   NextSample, SamplesFromList  what comes after each sample found
//   ReadSampleNumber(text)       a number as the desktop's box reads it
//   SampleResultText, SampleNotFoundText   the messages of a run
#pragma once

#include "korvex/failure.h"
#include "specsample/sample_number.h"
#include "specsample/specific_sample_report.h"
#include "specsample/specific_samples.h"
