// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "app/qt_text.h"
#include "app/twips.h"

namespace korvex::app {
namespace {

// The three QMessageBox choices that one Buttons value stands for: the buttons shown, the default
// that Enter presses, and the one that Esc and the window's close button give.
struct ButtonSet {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;  // Esc and the close button
};

// The escape answer is Cancel wherever Cancel is shown, No for kYesNo and Ok for kOk, so closing
// the box never answers Yes.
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
    // A value outside the four cases gets a plain Ok box.
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

// Any button other than Yes, No or Cancel, Ok included, maps to kOk.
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
    QMessageBox box(controls_.dialog_owner);
    box.setWindowTitle(ToQString(title));
    // Plain text, so any markup-like characters in the message appear as typed.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    box.setIcon(icon == Icon::kCritical ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setStandardButtons(set.buttons);
    box.setDefaultButton(set.first);
    box.setEscapeButton(set.escape);
    box.exec();
    // The answer comes from the clicked button; when the box reports none, the escape button's
    // answer is used, just as Esc would give.
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) return AnswerFor(set.escape);
    return AnswerFor(box.standardButton(clicked));
}

std::string QtScreen::InputBox(std::string_view prompt, std::string_view title,
                               std::string_view default_text) {
    QInputDialog dialog(controls_.dialog_owner);
    dialog.setWindowTitle(ToQString(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(ToQString(prompt));
    dialog.setTextValue(ToQString(default_text));
    // Cancelling returns an empty string, which the caller cannot tell apart from an accepted
    // empty field.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue().toStdString();
}

std::string QtScreen::OpenFileDialog(std::string_view title) {
    // Qt's own dialog, the same on every desktop, so that a test can answer it.
    QFileDialog dialog(controls_.dialog_owner, ToQString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog opens on the previously chosen file, if there is one.
    if (!last_path_.empty()) dialog.selectFile(QString::fromStdString(last_path_));
    // last_path_ changes only on an accepted choice, so a cancelled dialog returns the previous
    // path, or an empty one if nothing was ever chosen.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        last_path_ = dialog.selectedFiles().constFirst().toStdString();
    }
    return last_path_;
}

// Maps each control to its widget in controls_; a value outside the enum gives nullptr, which the
// setters below check before use.
QWidget* QtScreen::Widget(Control control) const {
    switch (control) {
        case Control::kProgressLabel:
            return controls_.progress_label;
        case Control::kQuotationLabel:
            return controls_.quotation_label;
        case Control::kOptionList:
            return controls_.option_list;
        case Control::kStartUpPicture:
            return controls_.start_up_picture;
        case Control::kDataFilePath:
            return controls_.data_file_path;
    }
    return nullptr;
}

void QtScreen::SetVisible(Control control, bool visible) {
    if (auto* widget = Widget(control)) widget->setVisible(visible);
}

void QtScreen::SetText(Control control, std::string_view text) {
    switch (control) {
        case Control::kDataFilePath:
            controls_.data_file_path->setText(ToQString(text));
            return;
        case Control::kStartUpPicture:
            return;  // a text would replace the picture
        default:
            // qobject_cast yields null for widgets that are not labels, such as the option list,
            // so their text is left unchanged.
            if (auto* label = qobject_cast<QLabel*>(Widget(control))) {
                label->setText(ToQString(text));
            }
    }
}

void QtScreen::SetFontSize(Control control, double points) {
    if (auto* widget = Widget(control)) {
        // The widget's own font is copied and only its size changed, so family and weight are
        // kept.
        QFont font = widget->font();
        font.setPixelSize(PointsToPixels(points));
        widget->setFont(font);
    }
}

void QtScreen::SetTextColour(Control control, Rgb colour) {
    if (auto* widget = Widget(control)) app::SetTextColour(widget, colour);
}

void QtScreen::SetBackgroundColour(Control control, Rgb colour) {
    if (auto* widget = Widget(control)) app::SetBackgroundColour(widget, colour);
}

void QtScreen::Repaint(Control control) {
    // Paints at once, without letting the event loop run.
    if (auto* widget = Widget(control)) widget->repaint();
}

void QtScreen::Beep() {
    // Every request is counted; only those the limiter allows at the current steady-clock time are
    // counted again and sounded.
    ++beeps_asked_;
    if (!beep_limiter_.Allow(std::chrono::steady_clock::now())) return;
    ++beeps_sounded_;
    QApplication::beep();
}

}  // namespace korvex::app
