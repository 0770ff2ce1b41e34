#pragma once

#include "bootstrap/lifetabl.h"

namespace korvex {

class Screen;

// The multinomial coefficient of bootstrap samples named by number, read in
// one forward pass over the record file that stops as soon as the user does.
// Each sample found goes into the report and a result box; a number the file
// does not reach is told in a box once the file has been read to its end.
// Read and analysis errors are thrown (KorvexError); Cancel in the
// condition-line correction ends the program (ProgramEndRequest).
void CalculateMNCforSpecBootSample(lifetabl& lt, Screen& screen, const Limits& limits = {});

// From SpecSampleIndividual and BootSampleSize: SpecSampleCount, FactorialN
// and SpecSampleMNC. An individual number outside 1..n is an AnalysisError
// naming the sample (SpecSampleNumber), the position and the value.
void CalculateMNCforSpecBootSampleA(lifetabl& lt);

}  // namespace korvex
