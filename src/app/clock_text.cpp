// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clock_text.h"

#include <chrono>

namespace korvex::app {
namespace {

// The format without its time-zone fields ("t", "tt", ...) outside quotes,
// and without the blanks left in front of them.
QString WithoutTimeZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') {
            while (!result.isEmpty() && result.back().isSpace()) result.chop(1);
            continue;
        }
        result += c;
    }
    return result.trimmed();
}

}  // namespace

QString ClockText(const QDateTime& now, const QLocale& locale) {
    const QString time_format = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(now.time(), time_format);
}

QDateTime ToLocalDateTime(Clock::time_point time) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds));
}

}  // namespace korvex::app
