// SPDX-License-Identifier: GPL-3.0-or-later
// korvex-render-icon: writes the program's icon for the desktop menus into a
// folder, as korvex.svg and as korvex-SIZE.png for each size named (pixels).
// The Debian package installs them into the hicolor icon theme.
//
//   korvex-render-icon FOLDER SIZE...

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <iostream>
#include <string>

#include "app/program_icon.h"

namespace {

using korvex::app::kProgramIconUnits;

// Icons larger than this are of no use to a desktop menu; a larger number is
// a mistake in the build.
constexpr int kLargestSize = 1024;

bool WriteSvg(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setViewBox(QRect(0, 0, kProgramIconUnits, kProgramIconUnits));
    svg.setTitle(QStringLiteral("Korvex A5"));
    svg.setDescription(QStringLiteral("The icon of Korvex A5"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    korvex::app::PaintProgramIcon(painter);
    return painter.end() && QFileInfo(path).size() > 0;
}

bool WritePng(const QString& path, int size) {
    return korvex::app::ProgramIconImage(size).save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    // QSvgGenerator writes the painter's font with every group, and a font
    // has no size before a QGuiApplication exists. No window is opened, so
    // the offscreen platform serves on any machine.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::cerr << "usage: korvex-render-icon FOLDER SIZE...\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString svg_path = folder.filePath(QStringLiteral("korvex.svg"));
    if (!WriteSvg(svg_path)) {
        std::cerr << "korvex-render-icon: cannot write " << svg_path.toStdString() << "\n";
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        bool is_number = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&is_number);
        if (!is_number || size < 1 || size > kLargestSize) {
            std::cerr << "korvex-render-icon: \"" << argv[i] << "\" is not a size from 1 to "
                      << kLargestSize << " pixels\n";
            return 2;
        }
        const QString png_path = folder.filePath(QStringLiteral("korvex-%1.png").arg(size));
        if (!WritePng(png_path, size)) {
            std::cerr << "korvex-render-icon: cannot write " << png_path.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
