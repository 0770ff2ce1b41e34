// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dedication_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>

#include "app/clock_text.h"
#include "app/colours.h"
#include "app/dedication.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/twips.h"

namespace korvex::app {

// Builds both widgets at their design rectangles, with the first quotation on the button; placing
// and drawing wait for the first showDedication.
DedicationWindow::DedicationWindow(ProgramEnd& program_end, ClockFunction clock, QWidget* parent)
    : QWidget(parent, Qt::Window), program_end_(program_end), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("Vater"));
    setWindowTitle(QString::fromLatin1(kDedicationTitle));
    // The client size is fixed, so placeWidgets can rely on width() and height() matching the
    // design.
    setFixedSize(TwipsToPixels(kDedicationWidth), TwipsToPixels(kDedicationHeight));
    SetBackgroundColour(this, kWhite);
    createPicture();
    createQuotationButton();
}

void DedicationWindow::createPicture() {
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture2"));
    picture_->setGeometry(ToPixels(kDedicationPictureRect));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setPixmap(DedicationPicture());
}

void DedicationWindow::createQuotationButton() {
    quotation_button_ = new QPushButton(this);
    quotation_button_->setObjectName(QStringLiteral("Command1"));
    quotation_button_->setGeometry(ToPixels(kDedicationButtonRect));
    quotation_button_->setFont(WindowFont(kTimesNewRoman, 14.25));
    SetBackgroundColour(quotation_button_, kYellow);
    quotation_button_->setText(ToQString(DedicationQuotations()[0]));
    // Any click on the button ends the program, whichever quotation it shows.
    connect(quotation_button_, &QPushButton::clicked, this, &DedicationWindow::endProgram);
}

void DedicationWindow::showDedication() {
    // loaded_ makes placing and drawing happen once; later showings keep the same places and
    // quotation.
    if (!loaded_) load();
    show();
    raise();
    activateWindow();
}

void DedicationWindow::load() {
    loaded_ = true;
    placeWidgets();
    drawQuotation();
}

// Centres the picture and the button in the window as the window manager has
// framed it (no frame yet, or none at all, counts as none).
void DedicationWindow::placeWidgets() {
    // The outer size minus the client size gives the frame; before the window manager frames the
    // window, both sizes match and the frame is zero.
    const QSize frame = frameGeometry().size() - geometry().size();
    const double outer_width = (width() + frame.width()) * kTwipsPerPixel;
    const double outer_height = (height() + frame.height()) * kTwipsPerPixel;
    const DedicationPlacement placement = PlaceDedication(outer_width, outer_height);
    picture_->setGeometry(ToPixels(placement.picture));
    quotation_button_->setGeometry(ToPixels(placement.button));
}

// The second of the minute picks the quotation, so that it varies from one
// ending of the program to the next.
void DedicationWindow::drawQuotation() {
    // Takes the second from local time. For example, a draw of 0.5 gives number 3, so index 2
    // holds the quotation shown.
    const int second = ToLocalDateTime(clock_()).time().second();
    quotation_number_ = DedicationNumber(DedicationDraw(second));
    const auto index = static_cast<std::size_t>(quotation_number_ - 1);
    quotation_button_->setText(ToQString(DedicationQuotations()[index]));
}

void DedicationWindow::endProgram() {
    // Exit code 0 whether the button or a close ends the program.
    program_end_.End(0);
}

void DedicationWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted before the program ends, so the window goes away as ending starts.
    event->accept();
    endProgram();
}

}  // namespace korvex::app
