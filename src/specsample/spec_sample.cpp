#include "specsample/spec_sample.h"

namespace korvex {

void CalculateMNCforSpecBootSample(lifetabl&, Screen&, const Limits&) {}

void CalculateMNCforSpecBootSampleA(lifetabl&) {}

}  // namespace korvex
