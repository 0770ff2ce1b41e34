// SPDX-License-Identifier: GPL-3.0-or-later
// The scalar row kernel: one field at a time, on every processor, and the
// reference that the vector kernels are tested against.
#include "bootstrap/plain_fields.h"
#include "bootstrap/row_kernels.h"

namespace korvex {

constinit const RowKernel kScalarRowKernel{
    .name = "scalar", .take = TakeFieldByField, .find_end = FindFieldEndByteByByte};

}  // namespace korvex
