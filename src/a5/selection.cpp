// SPDX-License-Identifier: GPL-3.0-or-later
#include "a5/selection.h"

#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "a5/composition_index.h"
#include "a5/report_items.h"
#include "common/number_text.h"
#include "common/report_file.h"
#include "common/report_line.h"
#include "platform/progress_label.h"

namespace korvex {
namespace {

std::string Whole(std::int64_t value) {
    return StandardNumberText(static_cast<double>(value));
}

// The entry of sample s in a listing, with its serial number.
void WriteLifeTable(ReportFile& listing, const RecordSet& records, std::int32_t s,
                    std::int64_t serial) {
    std::string entry = WrittenLine().Text("Serial no. " + Whole(serial)).str();
    entry += WrittenLine().Text("Bootstrap Sample: " + Whole(s)).str();
    entry += TwentyPerLine(records.individuals_of(s).data(), records.sample_size());
    entry += WrittenLine().Text("Net reproductive rate of bootstrap sample no. " + Whole(s)).str();
    entry += PrintedLine().Number(records.r0(s)).str();
    entry +=
        WrittenLine().Text("Finite rate of increase of bootstrap sample no. " + Whole(s)).str();
    entry += PrintedLine().Number(records.lambda(s)).str();
    entry += Rule('-');
    listing.Write(entry);
}

ReportFile CreateListing(const std::string& path, double shown_r0) {
    ReportFile listing(path);
    listing.Write(PrintedLine().Text("The specific R0 is ").Number(shown_r0).str());
    listing.Write(Rule('='));
    return listing;
}

void ShowProgress(Screen& screen, const RecordSet& records, std::int32_t s) {
    ShowPassProgress(screen,
                     "I am running A5(1).\n B=" + ShortNumberText(records.sample_count()) +
                         ".\nPlease wait!\nDon't touch me!\n\nCompleted " + Whole(s),
                     kRed, "Selecting", s, records.sample_count());
}

}  // namespace

std::int32_t CountDifferentLambdas(const RecordSet& records) {
    // Counted in two halves, split by a bit of each value, one after the
    // other: the table for half the values takes half the memory, and it
    // stands beside the large tables of the composition pass.
    const std::int32_t samples = records.sample_count();
    std::size_t different = 0;
    for (const int half : {0, 1}) {
        DistinctValues lambdas(static_cast<std::size_t>(samples) / 2);
        for (std::int32_t s = 1; s <= samples; ++s) {
            const double lambda = records.lambda(s);
            if (DistinctValues::HalfOf(lambda) == half) lambdas.Add(lambda);
        }
        different += lambdas.size();
    }
    return static_cast<std::int32_t>(different);
}

Selection SelectLifeTables(const RecordSet& records, double specific_r0,
                           const std::string& report_base, Screen& screen) {
    ReportFile listing = CreateListing(report_base + "_1_A5.txt", specific_r0);
    ReportFile zero_listing = CreateListing(report_base + "_6_A5.txt", 0);

    Selection selection;
    const std::int32_t samples = records.sample_count();
    DistinctValues r0s;
    for (std::int32_t s = 1; s <= samples; ++s) {
        if (s % kProgressEverySamples == 0) ShowProgress(screen, records, s);
        const double r0 = records.r0(s);
        r0s.Add(r0);
        if (r0 == specific_r0) {
            selection.samples.push_back(s);
            WriteLifeTable(listing, records, s, selection.size());
        }
        if (r0 == 0) {
            ++selection.zero_r0_count;
            WriteLifeTable(zero_listing, records, s, selection.zero_r0_count);
        }
    }
    selection.different_r0_count = static_cast<std::int32_t>(r0s.size());

    listing.Write(PrintedLine{"Total number of bootstrap life tables with the specific Ro is",
                              static_cast<double>(selection.size())}
                      .str());
    listing.Close();
    zero_listing.Write(PrintedLine{"Total number of bootstrap life tables with Ro = 0 is",
                                   static_cast<double>(selection.zero_r0_count)}
                           .str());
    zero_listing.Close();
    return selection;
}

}  // namespace korvex
