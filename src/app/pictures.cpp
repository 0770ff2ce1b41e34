#include "app/pictures.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "app/dedication.h"
#include "app/form1_layout.h"
#include "app/twips.h"

namespace korvex::app {
namespace {

// A survival curve l(x) that falls from 1 to 0 over ages 0..1.
double Survival(double x) {
    return 1.0 / (1.0 + std::exp(12.0 * (x - 0.62)));
}

// Age-specific fecundity m(x), a hump over the adult ages.
double Fecundity(double x) {
    if (x < 0.3) return 0.0;
    return std::exp(-std::pow((x - 0.55) / 0.14, 2.0));
}

void DrawTitle(QPainter& painter, const QRect& area) {
    painter.setPen(QColor(255, 255, 210));
    painter.setFont(SpecFont(kCentury, 30, true));
    painter.drawText(area.adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Korvex A5"));
    painter.setPen(QColor(200, 230, 255));
    painter.setFont(SpecFont(kTimesNewRoman, 13, false));
    painter.drawText(area.adjusted(0, 62, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Bootstrap life tables, individual compositions and "
                                    "multinomial coefficients"));
}

void DrawChart(QPainter& painter, const QRect& chart) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(chart, 12, 12);

    const QRect plot = chart.adjusted(52, 22, -24, -42);
    painter.setPen(QPen(QColor(60, 60, 60), 1.5));
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // m(x): bars.
    const int bars = 22;
    const double bar_width = plot.width() / static_cast<double>(bars);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 150, 40));
    for (int i = 0; i < bars; ++i) {
        const double x = (i + 0.5) / bars;
        const double height = Fecundity(x) * plot.height() * 0.75;
        if (height < 1) continue;
        painter.drawRect(
            QRectF(plot.left() + i * bar_width + 2, plot.bottom() - height, bar_width - 4, height));
    }

    // l(x): a curve, with a few bootstrap replicates beside it.
    const std::array<double, 4> shifts{-0.05, -0.02, 0.025, 0.05};
    for (const double shift : shifts) {
        QPainterPath path;
        for (int i = 0; i <= 100; ++i) {
            const double x = i / 100.0;
            const QPointF point(plot.left() + x * plot.width(),
                                plot.bottom() - Survival(x - shift) * plot.height());
            if (i == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        painter.setPen(QPen(QColor(40, 140, 90, 90), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    QPainterPath survival;
    for (int i = 0; i <= 100; ++i) {
        const double x = i / 100.0;
        const QPointF point(plot.left() + x * plot.width(),
                            plot.bottom() - Survival(x) * plot.height());
        if (i == 0) {
            survival.moveTo(point);
        } else {
            survival.lineTo(point);
        }
    }
    painter.setPen(QPen(QColor(20, 110, 60), 3.0));
    painter.drawPath(survival);

    painter.setFont(SpecFont(kTimesNewRoman, 12, true));
    painter.setPen(QColor(20, 110, 60));
    painter.drawText(QPointF(plot.left() + 14, plot.top() + 18), QStringLiteral("l(x)"));
    painter.setPen(QColor(200, 110, 20));
    painter.drawText(QPointF(plot.left() + plot.width() * 0.62, plot.top() + plot.height() * 0.2),
                     QStringLiteral("m(x)"));
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(SpecFont(kTimesNewRoman, 11, false));
    painter.drawText(QRect(plot.left(), plot.bottom() + 6, plot.width(), 20), Qt::AlignHCenter,
                     QStringLiteral("Age (x)"));
    painter.save();
    painter.translate(chart.left() + 22, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-60, -10, 120, 20), Qt::AlignCenter, QStringLiteral("Rate"));
    painter.restore();
}

// Draws text right-aligned at the right edge, with the parts marked as
// subscripts set smaller and lower.
struct Part {
    QString text;
    bool subscript = false;
};

void DrawRightAligned(QPainter& painter, const std::vector<Part>& parts, qreal right,
                      qreal baseline, const QFont& font) {
    QFont small = font;
    small.setPixelSize(std::max(1, font.pixelSize() * 2 / 3));
    const QFontMetricsF normal_metrics(font);
    const QFontMetricsF small_metrics(small);
    qreal width = 0;
    for (const auto& part : parts) {
        width += (part.subscript ? small_metrics : normal_metrics).horizontalAdvance(part.text);
    }
    qreal x = right - width;
    for (const auto& part : parts) {
        painter.setFont(part.subscript ? small : font);
        const qreal y = part.subscript ? baseline + font.pixelSize() / 4.0 : baseline;
        painter.drawText(QPointF(x, y), part.text);
        x += (part.subscript ? small_metrics : normal_metrics).horizontalAdvance(part.text);
    }
}

void DrawTree(QPainter& painter, QPointF base) {
    QPainterPath trunk;
    trunk.moveTo(base.x() - 14, base.y());
    trunk.cubicTo(base.x() - 8, base.y() - 60, base.x() - 10, base.y() - 100, base.x() - 30,
                  base.y() - 150);
    trunk.lineTo(base.x() + 20, base.y() - 150);
    trunk.cubicTo(base.x() + 8, base.y() - 100, base.x() + 8, base.y() - 60, base.x() + 16,
                  base.y());
    trunk.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 75, 45));
    painter.drawPath(trunk);

    const std::array<QPointF, 7> crown{QPointF(0, -190),   QPointF(-55, -170), QPointF(55, -168),
                                       QPointF(-30, -225), QPointF(35, -222),  QPointF(-80, -205),
                                       QPointF(82, -200)};
    const std::array<qreal, 7> radii{62, 48, 50, 46, 46, 34, 34};
    for (std::size_t i = 0; i < crown.size(); ++i) {
        QRadialGradient leaves(base + crown[i] + QPointF(-12, -14), radii[i] * 1.3);
        leaves.setColorAt(0, QColor(120, 190, 90));
        leaves.setColorAt(1, QColor(40, 120, 50));
        painter.setBrush(leaves);
        painter.drawEllipse(base + crown[i], radii[i], radii[i]);
    }
}

void DrawOpenBook(QPainter& painter, QPointF centre) {
    painter.setPen(QPen(QColor(90, 70, 50), 1.5));
    for (const int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(centre);
        page.cubicTo(centre + QPointF(side * 40, -18), centre + QPointF(side * 90, -14),
                     centre + QPointF(side * 130, -4));
        page.lineTo(centre + QPointF(side * 118, 52));
        page.cubicTo(centre + QPointF(side * 80, 42), centre + QPointF(side * 36, 46),
                     centre + QPointF(0, 60));
        page.closeSubpath();
        painter.setBrush(QColor(252, 248, 235));
        painter.drawPath(page);
        painter.save();
        painter.setPen(QPen(QColor(150, 140, 120), 1));
        for (int line = 0; line < 5; ++line) {
            const qreal y = 4 + line * 8;
            painter.drawLine(centre + QPointF(side * 18, y), centre + QPointF(side * 104, y - 2));
        }
        painter.restore();
    }
}

}  // namespace

QPixmap StartUpPicture() {
    QPixmap pixmap(kImage1WidthPixels, kImage1HeightPixels);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, pixmap.height());
    sky.setColorAt(0, QColor(16, 42, 110));
    sky.setColorAt(1, QColor(40, 150, 170));
    painter.fillRect(pixmap.rect(), sky);
    DrawTitle(painter, pixmap.rect());
    DrawChart(painter, QRect(28, 100, pixmap.width() - 56, pixmap.height() - 124));
    return pixmap;
}

QPixmap PopulationParameterPicture(const QColor& background) {
    QPixmap pixmap(kPicture3Width, kPicture3Height);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::black);
    const QFont font = SpecFont(kTimesNewRoman, 11.25, false);
    const std::array<std::vector<Part>, 6> rows{{
        {{QStringLiteral("Cohort size (N) =")}},
        {{QStringLiteral("Mean fecundity (F) =")}},
        {{QStringLiteral("Net reproductive rate (R")},
         {QStringLiteral("0"), true},
         {QStringLiteral(") =")}},
        {{QStringLiteral("Finite rate of increase (\u03BB) =")}},
        {{QStringLiteral("Intrinsic rate of increase (r) =")}},
        {{QStringLiteral("Mean generation time (T) =")}},
    }};
    const qreal pitch = kParameterRowPitch / static_cast<qreal>(kTwipsPerPixel);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const qreal baseline = 4 + pitch * static_cast<qreal>(row) + pitch / 2 + 5;
        DrawRightAligned(painter, rows[row], kPicture3Width - 6, baseline, font);
    }
    return pixmap;
}

QPixmap DedicationPicture() {
    QPixmap pixmap(kDedicationPictureWidth, kDedicationPictureHeight);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const int horizon = 300;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(120, 170, 230));
    sky.setColorAt(0.7, QColor(250, 210, 160));
    sky.setColorAt(1, QColor(255, 190, 120));
    painter.fillRect(QRect(0, 0, pixmap.width(), horizon), sky);

    QRadialGradient sun(QPointF(520, horizon), 110);
    sun.setColorAt(0, QColor(255, 240, 170));
    sun.setColorAt(0.45, QColor(255, 210, 110));
    sun.setColorAt(1, QColor(255, 190, 120, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(520, horizon), 110, 110);

    QPainterPath hills;
    hills.moveTo(0, horizon - 10);
    hills.cubicTo(180, horizon - 60, 380, horizon + 20, pixmap.width(), horizon - 30);
    hills.lineTo(pixmap.width(), pixmap.height());
    hills.lineTo(0, pixmap.height());
    hills.closeSubpath();
    QLinearGradient grass(0, horizon - 60, 0, pixmap.height());
    grass.setColorAt(0, QColor(120, 170, 80));
    grass.setColorAt(1, QColor(60, 110, 50));
    painter.setBrush(grass);
    painter.drawPath(hills);

    DrawTree(painter, QPointF(160, 340));
    DrawOpenBook(painter, QPointF(500, 370));

    painter.setPen(QColor(60, 40, 30));
    QFont title = SpecFont(kCentury, 30, false);
    title.setItalic(true);
    painter.setFont(title);
    const QRect text_area(300, 36, pixmap.width() - 320, 60);
    painter.drawText(text_area, Qt::AlignHCenter, QStringLiteral("To our teachers"));
    painter.setFont(SpecFont(kTimesNewRoman, 14, false));
    painter.drawText(text_area.translated(0, 54), Qt::AlignHCenter,
                     QStringLiteral("who showed us how to learn"));
    return pixmap;
}

QIcon ButtonIcon(ButtonPicture picture) {
    QPixmap pixmap(36, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (picture) {
        case ButtonPicture::kFr: {  // fecundity bars
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(200, 110, 20));
            const std::array<int, 6> heights{3, 9, 15, 12, 7, 3};
            for (std::size_t i = 0; i < heights.size(); ++i) {
                painter.drawRect(3 + static_cast<int>(i) * 5, 17 - heights[i], 4, heights[i]);
            }
            break;
        }
        case ButtonPicture::kCommand29: {  // a survival curve
            QPainterPath path;
            path.moveTo(2, 3);
            path.cubicTo(14, 3, 18, 16, 34, 16);
            painter.setPen(QPen(QColor(20, 110, 60), 2));
            painter.drawPath(path);
            break;
        }
        case ButtonPicture::kCurtailedR: {  // a curve cut off at an age
            QPainterPath path;
            path.moveTo(2, 16);
            path.cubicTo(10, 16, 14, 3, 22, 3);
            painter.setPen(QPen(QColor(30, 60, 160), 2));
            painter.drawPath(path);
            painter.setPen(QPen(QColor(200, 30, 30), 2));
            painter.drawLine(24, 1, 24, 17);
            break;
        }
        case ButtonPicture::kNone:
            break;
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace korvex::app
