// SPDX-License-Identifier: GPL-3.0-or-later
// Which row kernel reads the rows: the widest of this build that the
// processor runs.
#include "bootstrap/row_kernel.h"

#include "bootstrap/row_kernels.h"

namespace korvex {

// The scalar kernel always comes first, and each later kernel is wider than the one before it. So
// back() is the widest kernel that can run here.
std::vector<const RowKernel*> RunnableRowKernels() {
    std::vector<const RowKernel*> kernels{&kScalarRowKernel};
#if defined(KORVEX_X86_ROWS)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt")) {
        kernels.push_back(&kSse42RowKernel);
    }
#endif
#if defined(KORVEX_AVX2_ROWS)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
        __builtin_cpu_supports("popcnt")) {
        kernels.push_back(&kAvx2RowKernel);
    }
#endif
#if defined(KORVEX_SIMD128_ROWS)
    kernels.push_back(&kSimd128RowKernel);
#endif
    return kernels;
}

std::string DescribeRowKernels() {
    const std::vector<const RowKernel*> kernels = RunnableRowKernels();
    // The chosen kernel is named first. On x86 the list of candidates follows it, so the text
    // reads, for example, "SSE4.2, chosen at run time from scalar, SSE4.2".
    std::string text = FastestRowKernel().name;
#if defined(KORVEX_X86_ROWS)
    text += ", chosen at run time from";
    for (const RowKernel* kernel : kernels) {
        // Puts a space before the first name and a comma before each later one.
        text += std::string(kernel == kernels.front() ? " " : ", ") + kernel->name;
    }
#elif defined(KORVEX_SCALAR_ROWS)
    text += ", chosen at build time (KORVEX_SIMD=OFF)";
#else
    text += ", chosen at build time";
#endif
    return text;
}

const RowKernel& FastestRowKernel() {
    // Listed from the narrowest to the widest.
    static const RowKernel& fastest = *RunnableRowKernels().back();
    return fastest;
}

}  // namespace korvex
