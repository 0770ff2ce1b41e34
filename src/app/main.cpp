// korvex: the desktop program. The main window opens at start with its button
// panel; its A5 button runs the analyses of a bootstrap record file. Closing
// the main window opens the dedication window, whose button or closing ends
// the program.

#include <QApplication>
#include <QStyleFactory>

#include "app/dedication_window.h"
#include "app/fonts.h"
#include "app/main_window.h"
#include "app/program_end.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
