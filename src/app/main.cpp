// SPDX-License-Identifier: GPL-3.0-or-later
// korvex: the desktop program. The main window opens at start with its button
// panel; its A5 button runs the analyses of a bootstrap record file. Closing
// the main window opens the dedication window, whose button or closing ends
// the program.

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <string_view>

#include "app/dedication_window.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/program_end.h"
#include "app/program_icon.h"
#include "common/version.h"

namespace {

constexpr const char* kHelpText =
    "Usage: korvex [--help] [--version]\n"
    "The Korvex A5 desktop program: its A5 button finds the bootstrap life tables of a\n"
    "specific net reproductive rate (R0) in a bootstrap record file and reports their\n"
    "multinomial coefficients and expected counts, or the coefficient of samples named\n"
    "by number. The reports are written beside the record file.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n";

// --help and --version are answered before any widget exists, so that they
// need no display (help2man asks for both). True when one was.
bool AnsweredInformationOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--version") {
            std::printf("korvex (Korvex A5) %s\n", korvex::kProgramVersion);
            return true;
        }
        if (option == "--help") {
            std::fputs(kHelpText, stdout);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnsweredInformationOption(argc, argv)) return 0;
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setWindowIcon(korvex::app::ProgramIcon());
    // The desktop entry of the installed program, korvex.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("korvex"));
    // The program ends when the dedication window or an analysis says so,
    // not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    korvex::app::InstallFontSubstitutions();

    korvex::app::ProgramEnd program_end;
    korvex::app::DedicationWindow dedication(program_end, &korvex::Clock::now);
    korvex::app::MainWindow main_window(dedication, program_end);
    main_window.show();
    return QApplication::exec();
}
