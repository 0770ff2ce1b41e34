// korvex: the desktop program. The main window Form1 opens at start; closing
// it opens the dedication window Vater, which ends the program.

#include <QApplication>
#include <QStyleFactory>

#include "app/fonts.h"
#include "app/form1.h"
#include "app/program_end.h"
#include "app/vater.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The program ends when Vater or an analysis says so, not when a window
    // closes.
    QApplication::setQuitOnLastWindowClosed(false);
    korvex::app::InstallFontSubstitutions();

    korvex::app::ProgramEnd program_end;
    korvex::app::Vater vater(program_end, &korvex::Clock::now);
    korvex::app::Form1 form(vater, program_end);
    form.show();
    return QApplication::exec();
}
