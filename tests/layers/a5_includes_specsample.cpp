// SPDX-License-Identifier: GPL-3.0-or-later
// Must not compile: a5/ knows nothing of specsample/.
#include "specsample/sample_number.h"
