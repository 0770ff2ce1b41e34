// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: the reading layer knows nothing of the analyses above it.
#include "a5/selection.h"
