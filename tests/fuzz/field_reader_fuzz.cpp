// SPDX-License-Identifier: GPL-3.0-or-later
// The field reader on arbitrary bytes, compared field by field with the
// reference reader, with every row kernel the processor runs. Byte 0 picks
// the block size (so that fields straddle block ends), bytes 1 to 8 the kind
// of each read (text, skip, 16-bit, 32-bit, floating point) and the length of
// the rows of 16-bit numbers; the rest is the file.

#include <cstring>
#include <vector>

#include "fuzz/fuzz_file.h"
#include "reference/differential.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHead = 9;
    if (size < kHead) return 0;
    static korvex::fuzz::MemoryFile file;
    const std::size_t block = 1 + data[0] * 3u;  // the reader raises it to its minimum
    std::uint64_t mix = 0;
    std::memcpy(&mix, data + 1, sizeof mix);
    file.Assign(data + kHead, size - kHead);
    const std::string_view bytes(reinterpret_cast<const char*>(data + kHead), size - kHead);
    static const std::vector<const korvex::RowKernel*> kernels = korvex::RunnableRowKernels();
    for (const korvex::RowKernel* kernel : kernels) {
        const std::string problem =
            korvex::reference::CompareFields(bytes, file.path(), block, mix, *kernel);
        if (!problem.empty()) korvex::fuzz::Violated(std::string(kernel->name) + ": " + problem);
    }
    return 0;
}
