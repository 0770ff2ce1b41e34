#pragma once

#include <QColor>
#include <QWidget>

#include "platform/screen.h"

namespace korvex::app {

inline QColor ToQColor(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

// A label's or box's colours, as VB's BackColor and ForeColor set them.
inline void SetBackColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

inline void SetForeColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

inline QColor BackColour(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}
inline QColor ForeColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

}  // namespace korvex::app
