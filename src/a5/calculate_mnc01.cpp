// Step 1 of an A5 run: the life tables with the specific R0.

#include <string>

#include "a5/a5_steps.h"
#include "a5/composition_index.h"
#include "a5/progress_display.h"
#include "a5/report_items.h"
#include "common/report_file.h"
#include "common/report_line.h"

namespace korvex {
namespace {

// Counts go through the same number text as floating values, so serials and sample numbers read
// like the other figures.
std::string Whole(std::int64_t value) { return StandardNumberText(static_cast<double>(value)); }

// The record of sample s in a listing, with its serial number.
void WriteLifeTable(ReportFile& file, const lifetabl& lt, std::int32_t s, std::int64_t serial) {
    std::string record = WrittenLine().Text("Serial no. " + Whole(serial)).str();
    record += WrittenLine().Text("Bootstrap Sample: " + Whole(s)).str();
    // The +1 skips element 0 of the row, because individuals sit at positions 1..n, the range
    // TryCountComposition reads.
    record += TwentyPerLine(lt.BootIndividualTable.row(static_cast<std::size_t>(s)) + 1,
                            lt.BootSampleSize);
    record += WrittenLine().Text("Net reproductive rate of bootstrap sample no. " + Whole(s)).str();
    record += PrintedLine().Number(lt.BootR0(s)).str();
    record += WrittenLine().Text("Finite rate of increase of bootstrap sample no. " + Whole(s)).str();
    record += PrintedLine().Number(lt.BootLambda(s)).str();
    // A dashed rule closes each record, and the whole record goes out in one Write.
    record += Rule('-');
    file.Write(record);
}

// Both listings are named after the specific R0, whatever shown_r0 is; the zero listing passes 0
// only for its header line.
ReportFile CreateListing(const lifetabl& lt, const char* ending, double shown_r0) {
    ReportFile file(lt.OutputBaseName + R0Tag(lt.SpecificR0) + ending);
    file.Write(PrintedLine().Text("The specific R0 is ").Number(shown_r0).str());
    file.Write(Rule('='));
    return file;
}

void ShowProgress(Screen& screen, const lifetabl& lt, std::int32_t i) {
    ShowStepProgress(screen,
                     "I am running A5(1).\n B=" + ShortNumberText(lt.BootCount) +
                         ".\nPlease wait!\nDon't touch me!\n\nCompleted " + Whole(i),
                     kRed, "Selecting", i, lt.BootCount);
}

}  // namespace

// One pass over samples 1..BootCount. It fills SelectedSample, which step 3 reads as
// SelectedSample[k] for k = 1..SelectedCount, counts the distinct R0 and lambda values, and writes
// each exact match and each zero R0 to its listing.
void CalculateMNC01(lifetabl& lt, Screen& screen) {
    ReportFile listing = CreateListing(lt, "_1_A5.txt", lt.SpecificR0);
    ReportFile zero_listing = CreateListing(lt, "_6_A5.txt", 0);

    lt.ZeroR0Count = 0;
    lt.SelectedCount = 0;
    // Element 0 is a placeholder, so the k-th selected sample sits at index k.
    lt.SelectedSample.assign(1, 0);
    DistinctValues r0s(static_cast<std::size_t>(lt.BootCount));
    DistinctValues lambdas(static_cast<std::size_t>(lt.BootCount));
    // An integer serial kept beside SelectedCount, which step 3 reads back through nearbyint.
    std::int64_t selection_number = 0;

    const std::int32_t samples = lt.BootCount;
    for (std::int32_t i = 1; i <= samples; ++i) {
        if (i % 1000 == 0) ShowProgress(screen, lt, i);
        if (i < samples) {  // their places are fetched while this sample is counted
            r0s.Prefetch(lt.BootR0(i + 1));
            lambdas.Prefetch(lt.BootLambda(i + 1));
        }
        const double r0 = lt.BootR0(i);
        r0s.Add(r0);
        lambdas.Add(lt.BootLambda(i));
        // The comparison is exact, with no tolerance; with a specific R0 of 0, a sample lands in
        // both listings.
        if (r0 == lt.SpecificR0) {
            ++selection_number;
            ++lt.SelectedCount;
            lt.SelectedSample.push_back(i);
            WriteLifeTable(listing, lt, i, selection_number);
        }
        if (r0 == 0) {
            ++lt.ZeroR0Count;
            WriteLifeTable(zero_listing, lt, i, lt.ZeroR0Count);
        }
    }
    // The sizes are read only after the loop, once every sample's values have been added.
    lt.DifferentR0Count = static_cast<std::int32_t>(r0s.size());
    lt.DifferentLambdaCount = static_cast<std::int32_t>(lambdas.size());

    listing.Write(PrintedLine()
                      .Text("Total number of bootstrap life tables with the specific Ro is")
                      .Number(lt.SelectedCount)
                      .str());
    listing.Close();
    zero_listing.Write(PrintedLine()
                           .Text("Total number of bootstrap life tables with Ro = 0 is")
                           .Number(lt.ZeroR0Count)
                           .str());
    zero_listing.Close();
}

}  // namespace korvex
