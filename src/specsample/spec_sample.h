#pragma once

#include "bootstrap/lifetabl.h"

namespace korvex {

class Screen;

// The multinomial coefficient of bootstrap samples named by number, read in
// one forward pass over the record file.
void CalculateMNCforSpecBootSample(lifetabl& lt, Screen& screen, const Limits& limits = {});

// From SpecSampleIndividual and BootSampleSize: SpecSampleCount, FactorialN
// and SpecSampleMNC.
void CalculateMNCforSpecBootSampleA(lifetabl& lt);

}  // namespace korvex
