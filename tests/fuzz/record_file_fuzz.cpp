// SPDX-License-Identifier: GPL-3.0-or-later
// The whole record file reader on arbitrary bytes, with the limits lowered
// so that short inputs reach the sample loop and the trailer. It must keep
// B and n within the limits and agree with the reference reader on every
// value, or fail at the same field with an error that names the file and a
// byte inside it; and read in parts by several threads, it must read as it
// does in order. Each row kernel the processor runs reads the input.

#include <vector>

#include "fuzz/fuzz_file.h"
#include "reference/differential.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static korvex::fuzz::MemoryFile file;
    file.Assign(data, size);
    constexpr korvex::RecordLimits kLimits{.most_individuals = 8, .most_samples = 16};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const std::vector<const korvex::RowKernel*> kernels = korvex::RunnableRowKernels();
    for (const korvex::RowKernel* kernel : kernels) {
        const std::string problem =
            korvex::reference::CompareRecordFile(bytes, file.path(), kLimits, *kernel);
        if (!problem.empty()) korvex::fuzz::Violated(std::string(kernel->name) + ": " + problem);
    }
#if !defined(__EMSCRIPTEN__)  // no threads there: the page reads in order
    // Read in two to four parts at once, it must read as in order.
    const unsigned threads = 2 + static_cast<unsigned>(size % 3);
    const korvex::RowKernel& kernel = *kernels[size % kernels.size()];
    const std::string in_parts =
        korvex::reference::CompareReadingInParts(file.path(), kLimits, threads, kernel);
    if (!in_parts.empty()) korvex::fuzz::Violated(in_parts);
#endif
    return 0;
}
