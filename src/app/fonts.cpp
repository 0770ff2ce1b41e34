// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fonts.h"

#include <QFont>
#include <QStringList>

#include "app/twips.h"

namespace korvex::app {

void InstallFontSubstitutions() {
    // Qt tries each family's replacements in list order when the named family is missing; these
    // substitutions affect every QFont in the process.
    QFont::insertSubstitutions(QString::fromLatin1(kTimesNewRoman),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                QStringLiteral("Nimbus Roman")});
    QFont::insertSubstitutions(QString::fromLatin1(kCentury),
                               {QStringLiteral("C059"), QStringLiteral("Century Schoolbook L"),
                                QStringLiteral("TeX Gyre Schola")});
}

}  // namespace korvex::app
