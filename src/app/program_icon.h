// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QPainter>

namespace korvex::app {

// The program's icon for the desktop menus: the start-up picture's chart in
// small, the survival curve l(x) and its bootstrap replicates over the
// fecundity bars m(x), on a card against the same evening sky. Our own art,
// drawn in code like the other pictures so that every size comes from one
// drawing.

// The icon is drawn in a square of kProgramIconUnits x kProgramIconUnits
// units; scale the painter to draw it at another size.
inline constexpr int kProgramIconUnits = 256;

void PaintProgramIcon(QPainter& painter);

// The icon drawn at size x size pixels.
QImage ProgramIconImage(int size);

// The icon at the usual sizes of window frames and task bars.
QIcon ProgramIcon();

}  // namespace korvex::app
