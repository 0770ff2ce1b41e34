// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "runs/screen.h"

namespace korvex::app {

// The clock label's text: the date in the locale's short format and the time
// in its long format, seconds included. Qt's long time format also names the
// time zone; the clock shows local time without one, as users know it.
QString ClockText(const QDateTime& now, const QLocale& locale = QLocale::system());

// The moment as the local date and time that the windows show.
QDateTime ToLocalDateTime(Clock::time_point time);

}  // namespace korvex::app
