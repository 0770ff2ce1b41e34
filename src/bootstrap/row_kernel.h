// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvex {

// The individual numbers of a sample are nearly always one or two digits and
// a ",". A row kernel takes a run of such fields straight from the buffered
// bytes, many bytes at a time where the processor can, and leaves every other
// shape to the field reader's general path, which alone decides what any
// other text means. So every kernel reads exactly what the general path would.
//
// `p` is where a field begins; from every position up to `last_start` a
// window of kRowKernelWindow bytes is buffered. Values go to values[done..count)
// and `done` grows with them; a kernel may write anything to the
// kRowKernelSlack entries after values[count - 1]. Returns where the next
// field begins: `p` itself when the field there is not plainly written.
using TakePlainFields = const char*(const char* p, const char* last_start, std::int16_t* values,
                                    std::int32_t count, std::int32_t& done);

inline constexpr std::size_t kRowKernelWindow = 64;
inline constexpr std::int32_t kRowKernelSlack = 32;

// Where the text of a field that begins at `p` ends, among the
// kFieldEndWindow bytes buffered from `p`: at the first double quote when
// `quoted` (p is just past the opening one), else at the first ",", CR or
// LF. nullptr when there is none.
using FindFieldEnd = const char*(const char* p, bool quoted);

inline constexpr std::size_t kFieldEndWindow = 64;

struct RowKernel {
    const char* name = "";  // what korvex-cli --version says
    TakePlainFields* take = nullptr;
    FindFieldEnd* find_end = nullptr;
};

// The fastest kernel of this build that this processor runs, chosen once.
const RowKernel& FastestRowKernel();

// Every kernel of this build that this processor runs, the scalar one first:
// the tests read with each.
std::vector<const RowKernel*> RunnableRowKernels();

// Which kernel reads the rows here and how it was chosen, for
// korvex-cli --version: "AVX2, chosen at run time from scalar, SSE4.2, AVX2".
std::string DescribeRowKernels();

}  // namespace korvex
