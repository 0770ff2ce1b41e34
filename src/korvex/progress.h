// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's one callback: how far a long pass is, and whether to go on.
//
//   Progress, NoProgress   the callback: Advance(stage, done, total) -> whether to go on
//   Stage                  the long passes: reading, selecting, composing, sample scan, counting
//   kStages, DescriptionOf(stage)  each stage's name (a key for other languages) and label
#pragma once

#include "common/progress.h"
