// SPDX-License-Identifier: GPL-3.0-or-later
// The row kernels of this build, each defined in a source of its own
// (row_kernel_<name>.cpp) that alone is compiled for its instruction set.
// row_kernel.cpp chooses among them; nothing else names them.
#pragma once

#include "bootstrap/row_kernel.h"

namespace korvex {

// One field at a time, on any processor.
extern const RowKernel kScalarRowKernel;
#if defined(KORVEX_X86_ROWS)
// Needs SSE4.2 and POPCNT.
extern const RowKernel kSse42RowKernel;
#endif
#if defined(KORVEX_AVX2_ROWS)
// Needs AVX2, BMI and POPCNT.
extern const RowKernel kAvx2RowKernel;
#endif
#if defined(KORVEX_SIMD128_ROWS)
// WebAssembly's 128-bit vectors, chosen when the page is built.
extern const RowKernel kSimd128RowKernel;
#endif

}  // namespace korvex
