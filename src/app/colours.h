// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>
#include <array>
#include <span>

#include "runs/screen.h"

namespace korvex::app {

// The widgets take their colours from the program's one set, the Rgb
// constants of runs/screen.h, which the desktop runs use too.
inline QColor ToQColor(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

// Labels paint with the window roles, line edits with the base and text
// roles, buttons with the button roles: a colour sets all three, so that one
// call colours any widget.
inline constexpr std::array kBackgroundRoles{QPalette::Window, QPalette::Base, QPalette::Button};
inline constexpr std::array kTextRoles{QPalette::WindowText, QPalette::Text, QPalette::ButtonText};

inline void SetColourRoles(QWidget* widget, std::span<const QPalette::ColorRole> roles,
                           Rgb colour) {
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : roles) palette.setColor(role, ToQColor(colour));
    widget->setPalette(palette);
}

inline void SetBackgroundColour(QWidget* widget, Rgb colour) {
    SetColourRoles(widget, kBackgroundRoles, colour);
    // A label paints no background of its own unless asked to.
    widget->setAutoFillBackground(true);
}

inline void SetTextColour(QWidget* widget, Rgb colour) {
    SetColourRoles(widget, kTextRoles, colour);
}

inline QColor BackgroundColour(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}
inline QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

}  // namespace korvex::app
