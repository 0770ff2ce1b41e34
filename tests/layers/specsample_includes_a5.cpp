// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: specsample/ knows nothing of a5/.
#include "a5/selection.h"
