#include "app/qt_screen.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <chrono>

#include "app/colours.h"
#include "app/twips.h"

namespace korvex::app {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton escape;  // Esc and the close button
};

ButtonSet ButtonSetFor(Buttons buttons) {
    switch (buttons) {
        case Buttons::kOk:
            return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
        case Buttons::kOkCancel:
            return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
        case Buttons::kYesNo:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
        case Buttons::kYesNoCancel:
            return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                    QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

Answer AnswerFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes:
            return Answer::kYes;
        case QMessageBox::No:
            return Answer::kNo;
        case QMessageBox::Cancel:
            return Answer::kCancel;
        default:
            return Answer::kOk;
    }
}

}  // namespace

QtScreen::QtScreen(ScreenControls controls, ClockFunction clock)
    : controls_(controls), clock_(std::move(clock)) {}

Answer QtScreen::MessageBox(std::string_view text, Buttons buttons, std::string_view title,
                            Icon icon) {
    const ButtonSet set = ButtonSetFor(buttons);
    QMessageBox box(controls_.parent);
    box.setWindowTitle(ToQString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    box.setIcon(icon == Icon::kCritical ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(set.buttons);
    box.setDefaultButton(set.first);
    box.setEscapeButton(set.escape);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) return AnswerFor(set.escape);
    return AnswerFor(box.standardButton(clicked));
}

std::string QtScreen::InputBox(std::string_view prompt, std::string_view title,
                               std::string_view default_text) {
    QInputDialog dialog(controls_.parent);
    dialog.setWindowTitle(ToQString(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(ToQString(prompt));
    dialog.setTextValue(ToQString(default_text));
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue().toStdString();
}

std::string QtScreen::OpenFileDialog(std::string_view title) {
    // Qt's own dialog, the same on every desktop, so that a test can answer it.
    QFileDialog dialog(controls_.parent, ToQString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!last_path_.empty()) dialog.selectFile(QString::fromStdString(last_path_));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        last_path_ = dialog.selectedFiles().constFirst().toStdString();
    }
    return last_path_;
}

QWidget* QtScreen::Widget(Control control) const {
    switch (control) {
        case Control::Label2:
            return controls_.Label2;
        case Control::Label4:
            return controls_.Label4;
        case Control::Label14:
            return controls_.Label14;
        case Control::Image1:
            return controls_.Image1;
        case Control::txtDatafile:
            return controls_.txtDatafile;
    }
    return nullptr;
}

void QtScreen::SetVisible(Control control, bool visible) {
    if (auto* widget = Widget(control)) widget->setVisible(visible);
}

void QtScreen::SetCaption(Control control, std::string_view text) {
    if (control == Control::txtDatafile) {
        controls_.txtDatafile->setText(ToQString(text));
        return;
    }
    if (control == Control::Image1) return;  // a picture has no caption
    if (auto* label = qobject_cast<QLabel*>(Widget(control))) label->setText(ToQString(text));
}

void QtScreen::SetFontSize(Control control, double points) {
    if (auto* widget = Widget(control)) {
        QFont font = widget->font();
        font.setPixelSize(PointsToPixels(points));
        widget->setFont(font);
    }
}

void QtScreen::SetForeColor(Control control, Rgb colour) {
    if (auto* widget = Widget(control)) SetForeColour(widget, ToQColor(colour));
}

void QtScreen::SetBackColor(Control control, Rgb colour) {
    if (auto* widget = Widget(control)) SetBackColour(widget, ToQColor(colour));
}

void QtScreen::Repaint(Control control) {
    // Paints at once, without letting the event loop run.
    if (auto* widget = Widget(control)) widget->repaint();
}

void QtScreen::Beep() {
    ++beeps_asked_;
    if (!beep_limiter_.Allow(std::chrono::steady_clock::now())) return;
    ++beeps_sounded_;
    QApplication::beep();
}

}  // namespace korvex::app
