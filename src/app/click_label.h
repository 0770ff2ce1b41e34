#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace korvex::app {

// A label that reports a click, as a VB label's Click event does: the mouse
// pressed and released on it with the left button.
class ClickLabel : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            emit clicked();
        }
    }
};

}  // namespace korvex::app
