// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/record_files.h"

#include "generator/generate_file.h"

namespace korvex::testing {

std::string TrailerText() {
    std::string text;
    for (int line = 0; line < 4; ++line) {
        for (int k = 1; k <= 4; ++k) {
            text += "\"Trailer " + std::to_string(line * 4 + k) + "\"" + (k < 4 ? "," : "\r\n");
        }
    }
    return text;
}

std::string RecordFileText(const std::vector<RecordSample>& samples, const std::string& condition,
                           int sample_size) {
    // A negative size means the size is taken from the data: the first sample's count of
    // individuals, or 1 when there are no samples.
    if (sample_size < 0)
        sample_size = samples.empty() ? 1 : static_cast<int>(samples[0].individuals.size());
    std::string text = "\"Bootstrap samples of a test cohort\"\r\n\"Second title\"\r\n";
    text += "\"" + condition + "\"\r\n";
    text += "\"Number of bootstrap samples (B)\"," + std::to_string(samples.size()) +
            ",\"Bootstrap sample size (n)\"," + std::to_string(sample_size) + "\r\n";
    // Samples are numbered from 1, and R0 and lambda are copied as their text; {{1, 2}, "1.5",
    // "1.1"} gives "Bootstrap sample no. 1",1,2,"R0",1.5,"lambda",1.1 and then CR LF.
    for (std::size_t s = 0; s < samples.size(); ++s) {
        text += "\"Bootstrap sample no. " + std::to_string(s + 1) + "\"";
        for (int individual : samples[s].individuals) text += "," + std::to_string(individual);
        text += ",\"R0\"," + samples[s].r0 + ",\"lambda\"," + samples[s].lambda + "\r\n";
    }
    return text + TrailerText();
}

// Copies the arguments into the generator's options and lets the generator write the whole file;
// the path is passed as a string.
void WriteGeneratedFile(const std::filesystem::path& path, std::int64_t samples,
                        std::int32_t individuals, std::uint64_t seed) {
    generator::GenerateOptions options;
    options.samples = samples;
    options.individuals = individuals;
    options.seed = seed;
    options.out = path.string();
    generator::WriteBootstrapRecordFile(options);
}

}  // namespace korvex::testing
