// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/rate_histogram_png.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

#include "common/errors.h"
#include "common/report_file.h"
#include "plot/rate_histogram_svg.h"

namespace korvex::plot {
namespace {

void WriteWhole(const std::string& path, const std::string& bytes) {
    ReportFile file(path);
    file.Write(bytes);
    file.Close();
}

// korvex-cli's standard error is for its own messages: of Qt's, only those
// that say drawing failed.
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

DrawingApplication::DrawingApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    qInstallMessageHandler(KeepSeriousMessages);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to both for the application's life.
    static int argc = 1;
    static char name[] = "korvex-cli";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QGuiApplication>(argc, argv);
}

DrawingApplication::~DrawingApplication() = default;

std::string PngOfSvg(const std::string& svg) {
    // Qt's SVG reader takes a list of font families for one family's name.
    const auto families =
        QString::fromUtf8(kSvgFontFamilies.data(), static_cast<qsizetype>(kSvgFontFamilies.size()));
    if (QFont::substitute(families) == families) {
        QFont::insertSubstitution(
            families, QString::fromUtf8(kSvgFirstFontFamily.data(),
                                        static_cast<qsizetype>(kSvgFirstFontFamily.size())));
    }
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    // Our own SVG: one that Qt cannot read is a fault of this program.
    if (!renderer.isValid()) throw KorvexError("The histogram's SVG cannot be drawn as PNG.");
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size()));
}

void WriteRateHistogramPictures(const RateHistogram& histogram, const std::string& svg_path,
                                const std::string& png_path) {
    const std::string svg = RateHistogramSvg(histogram);
    WriteWhole(svg_path, svg);
    WriteWhole(png_path, PngOfSvg(svg));
}

}  // namespace korvex::plot
