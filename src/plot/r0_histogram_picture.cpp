// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/r0_histogram_picture.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>
#include <cstdlib>

#include "common/number_text.h"
#include "common/report_file.h"

namespace korvex::plot {
namespace {

// The frame of the bars, in pixels from the picture's edges.
constexpr int kLeft = 90;
constexpr int kRight = 30;
constexpr int kTop = 90;
constexpr int kBottom = 75;

// The plain bars and the one marked bar differ only in fill. The dashed mark and the first note
// share kMarkColour, so the note reads as the line's legend.
const QColor kBarColour(120, 160, 205);
const QColor kMarkedBarColour(240, 160, 60);
const QColor kMarkColour(200, 30, 30);
const QColor kTextColour(30, 30, 30);

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QFont Font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Where values go on the picture.
class Axes {
  public:
    // The R0 axis runs from the first bin's low edge to the last bin's high edge, so the outer
    // bars touch the frame's sides. The count axis reaches the highest count tick, or the tallest
    // bar if that is higher, so no bar rises above the frame. With no bins the range stays 0 to 1.
    Axes(const R0Histogram& histogram, const QRectF& frame) : frame_(frame) {
        if (!histogram.bins.empty()) {
            low_ = histogram.bins.front().low;
            high_ = histogram.bins.back().high;
        }
        top_ = histogram.count_ticks.empty() ? 1 : histogram.count_ticks.back();
        top_ = std::max(top_, static_cast<double>(histogram.tallest));
    }
    double X(double r0) const {
        // A linear map: with bins spanning 0.5 to 3.5 on a frame 100 pixels from the left and 600
        // wide, R0 = 2 lands at 100 + 1.5 / 3 * 600 = 400.
        return frame_.left() + (r0 - low_) / (high_ - low_) * frame_.width();
    }
    // Screen y grows downward, so counts are measured up from the frame's bottom: 0 lies on the R0
    // axis and top_ on the frame's top edge.
    double Y(double count) const { return frame_.bottom() - count / top_ * frame_.height(); }
    const QRectF& frame() const { return frame_; }

  private:
    QRectF frame_;
    double low_ = 0;
    double high_ = 1;
    double top_ = 1;
};

void PaintTitle(QPainter& painter, const R0Histogram& histogram) {
    painter.setPen(kTextColour);
    painter.setFont(Font(20, true));
    painter.drawText(QRectF(0, 12, kPictureWidth, 30), Qt::AlignHCenter | Qt::AlignVCenter,
                     Text(histogram.title));
    painter.setFont(Font(14));
    painter.drawText(QRectF(0, 44, kPictureWidth, 22), Qt::AlignHCenter | Qt::AlignVCenter,
                     Text(histogram.subtitle));
}

void PaintBars(QPainter& painter, const R0Histogram& histogram, const Axes& axes) {
    // Neighbouring bins share edges, so a white outline keeps adjacent bars apart.
    painter.setPen(QPen(Qt::white, 1));
    for (std::size_t i = 0; i < histogram.bins.size(); ++i) {
        const HistogramBin& bin = histogram.bins[i];
        // An empty optional compares unequal to every index, so with no marked bin every bar takes
        // the plain colour.
        const bool marked = histogram.specific_r0_bin == i;
        painter.setBrush(marked ? kMarkedBarColour : kBarColour);
        const double top = axes.Y(static_cast<double>(bin.life_tables));
        painter.drawRect(QRectF(QPointF(axes.X(bin.low), top),
                                QPointF(axes.X(bin.high), axes.frame().bottom())));
    }
}

void PaintAxes(QPainter& painter, const R0Histogram& histogram, const Axes& axes) {
    const QRectF& frame = axes.frame();
    painter.setPen(QPen(kTextColour, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.bottomLeft(), frame.topLeft());
    painter.setFont(Font(13));
    for (const double tick : histogram.r0_ticks) {
        const double x = axes.X(tick);
        painter.drawLine(QPointF(x, frame.bottom()), QPointF(x, frame.bottom() + 5));
        // Each label is centred in a 100-pixel box on its tick.
        painter.drawText(QRectF(x - 50, frame.bottom() + 7, 100, 18), Qt::AlignHCenter,
                         Text(StandardNumberText(tick)));
    }
    // Counts and their texts are read by one index, so each count tick needs a text at the same
    // position.
    for (std::size_t i = 0; i < histogram.count_ticks.size(); ++i) {
        const double y = axes.Y(histogram.count_ticks[i]);
        painter.drawLine(QPointF(frame.left() - 5, y), QPointF(frame.left(), y));
        painter.drawText(QRectF(frame.left() - 88, y - 9, 80, 18),
                         Qt::AlignRight | Qt::AlignVCenter, Text(histogram.count_tick_texts[i]));
    }
    painter.setFont(Font(15));
    painter.drawText(QRectF(frame.left(), frame.bottom() + 32, frame.width(), 22), Qt::AlignHCenter,
                     Text(histogram.value_axis_title));
    // Saved and restored so that later painting is not turned. After moving to 18 pixels from the
    // left at the frame's middle height and turning by -90 degrees, the box lies along the frame's
    // height and the title reads from bottom to top.
    painter.save();
    painter.translate(18, frame.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-frame.height() / 2, 0, frame.height(), 22), Qt::AlignHCenter,
                     QStringLiteral("Bootstrap life tables"));
    painter.restore();
}

void PaintSpecificR0(QPainter& painter, const R0Histogram& histogram, const Axes& axes) {
    // Only a specific R0 that lies within the bins gets a line. One beyond them gets a note
    // instead, and an unmarked histogram gets neither.
    if (!histogram.specific_r0_bin) return;
    const QRectF& frame = axes.frame();
    const double x = axes.X(histogram.marks.specific_r0);
    painter.setPen(QPen(kMarkColour, 2, Qt::DashLine));
    painter.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
}

void PaintNotes(QPainter& painter, const R0Histogram& histogram, const Axes& axes) {
    const QFont font = Font(15);
    const QFontMetrics metrics(font);
    // Widths are measured in the font the notes are drawn in. The box adds 10 pixels on each side,
    // and its right side stays 8 pixels inside the frame.
    int width = 0;
    for (const std::string& note : histogram.notes) {
        width = std::max(width, metrics.horizontalAdvance(Text(note)));
    }
    // A line is the font's height plus 2 pixels. The box holds one line per note, plus 6 pixels
    // above and below.
    const int line = metrics.height() + 2;
    const QRectF box(axes.frame().right() - width - 28, axes.frame().top() + 8, width + 20,
                     line * static_cast<int>(histogram.notes.size()) + 12);
    painter.setPen(QPen(kTextColour, 1));
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(box);
    painter.setFont(font);
    double y = box.top() + 6;
    for (std::size_t i = 0; i < histogram.notes.size(); ++i) {
        // The first note names the specific R0: in the colour of its mark.
        painter.setPen(i == 0 ? kMarkColour : kTextColour);
        painter.drawText(QRectF(box.left() + 10, y, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                         Text(histogram.notes[i]));
        y += line;
    }
}

void Paint(QPainter& painter, const R0Histogram& histogram) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The RGB32 image starts with undefined pixels, so a white backdrop comes first. Each later
    // layer paints over the ones before it.
    painter.fillRect(QRect(0, 0, kPictureWidth, kPictureHeight), Qt::white);
    const Axes axes(histogram, QRectF(kLeft, kTop, kPictureWidth - kLeft - kRight,
                                      kPictureHeight - kTop - kBottom));
    PaintTitle(painter, histogram);
    PaintBars(painter, histogram, axes);
    PaintAxes(painter, histogram, axes);
    PaintSpecificR0(painter, histogram, axes);
    PaintNotes(painter, histogram, axes);
}

// Copied by explicit length, so zero bytes inside a PNG do not end the string.
std::string Bytes(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    ReportFile file(path);
    file.Write(bytes);
    file.Close();
}

// korvex-cli's standard error is for its own messages: of Qt's, only those
// that say drawing failed.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug, info and warning messages are dropped. Critical and fatal ones are printed in the
    // local 8-bit encoding.
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

DrawingApplication::DrawingApplication() {
    // With a Qt application already in the process, none is made and no handler is installed.
    // application_ stays empty, and the destructor leaves the other application alone.
    if (QCoreApplication::instance() != nullptr) return;
    qInstallMessageHandler(KeepSeriousMessages);
    // Offscreen is set only when no platform is named, so a chosen platform still applies.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to both for the application's life.
    static int argc = 1;
    static char name[] = "korvex-cli";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QGuiApplication>(argc, argv);
}

DrawingApplication::~DrawingApplication() = default;

std::string R0HistogramSvg(const R0Histogram& histogram) {
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kPictureWidth, kPictureHeight));
    // The view box matches the size, so one painting unit is one pixel of the SVG.
    svg.setViewBox(QRect(0, 0, kPictureWidth, kPictureHeight));
    constexpr int kScreenDotsPerInch = 96;  // so that the picture's size is that of the PNG
    svg.setResolution(kScreenDotsPerInch);
    svg.setTitle(Text(histogram.title));
    QPainter painter(&svg);
    Paint(painter, histogram);
    // Ending the painter finishes the SVG document in the buffer before the buffer's data is read.
    painter.end();
    return Bytes(buffer.data());
}

std::string R0HistogramPng(const R0Histogram& histogram) {
    // The PNG is painted by the same Paint at the same size as the SVG, so both pictures show the
    // same.
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, histogram);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(buffer.data());
}

void WriteR0HistogramPictures(const R0Histogram& histogram, const std::string& svg_path,
                              const std::string& png_path) {
    // The SVG is written first, so if writing it throws, no PNG is attempted.
    WriteWhole(svg_path, R0HistogramSvg(histogram));
    WriteWhole(png_path, R0HistogramPng(histogram));
}

}  // namespace korvex::plot
