// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include "app/button_panel.h"

namespace korvex::app {

// The pictures of the two windows, drawn in code: our own art.

// The start-up picture of the graph box: the title over a chart of survival
// and fecundity, kStartUpPictureWidth x kStartUpPictureHeight pixels.
QPixmap StartUpPicture();

// The names of the six population parameters, each ending in an equals sign
// beside its text box, on the given background.
inline constexpr int kParameterPictureWidth = 268;
inline constexpr int kParameterPictureHeight = 181;
QPixmap PopulationParameterPicture(const QColor& background);

// The dedication window's picture, kDedicationPictureWidth x
// kDedicationPictureHeight pixels.
QPixmap DedicationPicture();

// The small pictures of the three buttons without a text.
inline constexpr int kButtonIconWidth = 36;
inline constexpr int kButtonIconHeight = 18;
QIcon ButtonIcon(ButtonPicture picture);

}  // namespace korvex::app
