// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "app/program_end.h"
#include "app/qt_screen.h"

class QLabel;
class QPushButton;

namespace korvex::app {

// The dedication window, the last thing the program shows: a picture and a
// quotation about teachers on a button. The button or closing the window
// ends the program.
class DedicationWindow : public QWidget {
    Q_OBJECT

  public:
    DedicationWindow(ProgramEnd& program_end, ClockFunction clock, QWidget* parent = nullptr);

    // Shows the window without waiting for it; the first time also places
    // its widgets and draws the quotation.
    void showDedication();

    QLabel* picture() const { return picture_; }
    QPushButton* quotationButton() const { return quotation_button_; }
    // The number (1..4) of the quotation on the button; 1 before the first showing.
    int quotationNumber() const { return quotation_number_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createPicture();
    void createQuotationButton();
    void load();
    void placeWidgets();
    void drawQuotation();
    void endProgram();

    ProgramEnd& program_end_;
    ClockFunction clock_{};
    QLabel* picture_ = nullptr;
    QPushButton* quotation_button_ = nullptr;
    bool loaded_ = false;
    int quotation_number_ = 1;
};

}  // namespace korvex::app
