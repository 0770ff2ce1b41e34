#pragma once

#include <QWidget>

#include "app/program_end.h"
#include "app/qt_screen.h"

class QLabel;
class QPushButton;

namespace korvex::app {

// The dedication window, the last thing the program shows. Its
// button or its own closing ends the program.
class Vater : public QWidget {
    Q_OBJECT

  public:
    Vater(ProgramEnd& program_end, ClockFunction clock, QWidget* parent = nullptr);

    // Shows the window without waiting; the first time runs Form_Load.
    void ShowDedication();

    QLabel* Picture2() const { return picture2_; }
    QPushButton* Command1() const { return command1_; }
    // The number (1..4) of the quotation on the button; 1 before Form_Load.
    int quotation_number() const { return quotation_number_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void Form_Load();
    void Command1_Click();

    ProgramEnd& program_end_;
    ClockFunction clock_;
    QLabel* picture2_ = nullptr;
    QPushButton* command1_ = nullptr;
    bool loaded_ = false;
    int quotation_number_ = 1;
};

}  // namespace korvex::app
