// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's one callback: how far a long pass is, and whether to go on.
//
//   Progress, Stage, NoProgress
#pragma once

#include "common/progress.h"
