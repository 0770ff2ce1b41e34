#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bootstrap/growing_table.h"

namespace korvex {

// The limits of a bootstrap record file. Tests may lower them to reach the
// limit checks with small files; the program always uses the defaults.
struct Limits {
    std::int32_t MaxIndividuals = 72;
    std::int32_t MaxBootSamples = 2'000'002;
};

// The state that the analyses share for the life of the process: one
// bootstrap record file, the run parameters, and what each A5 step leaves for
// the next. Samples, positions and individuals are numbered from 1; index 0
// is never filled and reads 0.
struct lifetabl {
    static constexpr std::int32_t MaxIndividuals = 72;
    static constexpr std::int32_t MaxBootSamples = 2'000'002;

    // The bootstrap record set.
    std::int32_t BootCount = 0;       // B
    std::int32_t BootSampleSize = 0;  // n
    GrowingTable<std::int16_t> BootIndividualTable{MaxIndividuals + 1};
    GrowingTable<double> BootR0Table{1};
    GrowingTable<double> BootLambdaTable{1};
    std::string BootCondition;
    std::string DataFileName;

    // Run parameters.
    double SpecificR0 = 0;
    std::string OutputBaseName;
    std::string RunConfirmed;  // "Yes", "No" or "" before the first run

    // Selection of the life tables with the specific R0.
    double SelectedCount = 0;                 // S
    std::vector<std::int32_t> SelectedSample;  // [k], k = 1..S; [0] unused
    std::int32_t DifferentR0Count = 0;
    std::int32_t DifferentLambdaCount = 0;
    std::int32_t ZeroR0Count = 0;

    // Compositions of all samples.
    double FactorialN = 0;
    double SumAllDistinctMNC = 0;  // C

    // The different life tables with the specific R0, g = 1..DistinctCount;
    // index 0 unused. A composition row holds the counts of individuals 1..n.
    double DistinctCount = 0;
    std::vector<std::uint8_t> DistinctComposition;  // row g at g * MaxIndividuals
    std::vector<std::int32_t> DistinctTally;
    std::vector<std::int32_t> DistinctSample;
    std::vector<double> DistinctR0;
    std::vector<double> DistinctLambda;
    std::vector<double> DistinctMNC;
    double SumDistinctMNC = 0;  // D

    // The specific bootstrap sample.
    std::int32_t SpecSampleNumber = 0;
    std::int32_t SpecSampleIndividual[MaxIndividuals + 1] = {};
    std::int32_t SpecSampleCount[MaxIndividuals + 1] = {};
    double SpecSampleMNC = 0;
    double SpecSampleLambda = 0;
    double SpecSampleR0 = 0;

    std::int16_t& BootIndividual(std::int32_t s, std::int32_t p) {
        return BootIndividualTable.row(static_cast<std::size_t>(s))[p];
    }
    std::int16_t BootIndividual(std::int32_t s, std::int32_t p) const {
        return BootIndividualTable.row(static_cast<std::size_t>(s))[p];
    }
    double& BootR0(std::int32_t s) { return *BootR0Table.row(static_cast<std::size_t>(s)); }
    double BootR0(std::int32_t s) const { return *BootR0Table.row(static_cast<std::size_t>(s)); }
    double& BootLambda(std::int32_t s) { return *BootLambdaTable.row(static_cast<std::size_t>(s)); }
    double BootLambda(std::int32_t s) const {
        return *BootLambdaTable.row(static_cast<std::size_t>(s));
    }

    // Makes room for samples 1..samples (never shrinks). Sample 1 always has
    // a slot, even for a file without samples: the R0 input box offers
    // BootR0(1) as its default, which then reads 0 (or what a larger file
    // read earlier left there).
    void EnsureSamples(std::int32_t samples) {
        const auto rows = static_cast<std::size_t>(samples < 1 ? 1 : samples) + 1;
        BootIndividualTable.EnsureRows(rows);
        BootR0Table.EnsureRows(rows);
        BootLambdaTable.EnsureRows(rows);
    }
};

}  // namespace korvex
