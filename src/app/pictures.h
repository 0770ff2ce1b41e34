#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include "app/button_panel.h"

namespace korvex::app {

// The pictures of the two windows, drawn in code: our own art.

// Image1: the start-up picture, 583 x 414 pixels.
QPixmap StartUpPicture();

// Picture3: the six row labels of Frame5, each ending in an equals sign,
// 268 x 181 pixels, on the given background.
inline constexpr int kPicture3Width = 268;
inline constexpr int kPicture3Height = 181;
QPixmap PopulationParameterPicture(const QColor& background);

// Picture2 of Vater: the dedication picture, 747 x 459 pixels.
QPixmap DedicationPicture();

// The small pictures of the three buttons without a caption.
QIcon ButtonIcon(ButtonPicture picture);

}  // namespace korvex::app
