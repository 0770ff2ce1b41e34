#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include "platform/screen.h"

namespace korvex::app {

// Label6's text: the date in the locale's short format and the time in its
// long format, as Windows' general date shows them. Qt's long time format
// also names the time zone; Windows' does not, so the zone is left out.
QString ClockText(const QDateTime& now, const QLocale& locale = QLocale::system());

QDateTime ToLocalDateTime(Clock::time_point time);

}  // namespace korvex::app
