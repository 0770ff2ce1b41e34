// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/program_end.h"
#include "app/qt_screen.h"
#include "app/quotations.h"
#include "runs/desktop_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace korvex::app {

class ClickLabel;
struct ButtonDesign;
class DedicationWindow;

// The main window: the title, the button panel, the graph box with its
// greeting, start-up picture, option list, quotation of the day and progress
// label, the clock and the flashing notice. It holds no analysis: the A5
// button hands the session and the Qt screen to the engine.
//
// Like the Qt classes it derives from, it names its functions in camelCase.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    // `clock` gives the current local date and time; tests set it.
    MainWindow(DedicationWindow& dedication, ProgramEnd& program_end,
               ClockFunction clock = &Clock::now, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The widgets by their layout names, which are their Qt object names
    // (findChild). A name the window does not have is a mistake of the caller,
    // in practice a test: the answer is nullptr, and the test fails on it.
    QPushButton* button(std::string_view name) const;
    QGroupBox* frame(std::string_view name) const;
    QLabel* label(std::string_view name) const;
    QLineEdit* textBox(std::string_view name) const;

    QTimer* clockTimer() const { return clock_timer_; }
    QTimer* noticeTimer() const { return notice_timer_; }
    bool startUpPictureShowing() const { return start_up_picture_showing_; }
    Clock::time_point startTime() const { return start_time_; }
    std::int16_t noticeTick() const { return notice_tick_; }
    const QuotationTable& quotationTable() const { return quotation_table_; }
    DesktopState& state() { return state_; }
    QtScreen& screen() { return *screen_; }

    // The timers' ticks, public so that tests can tick by hand.
    void tickClock();
    void flashNotice();

    // A click on the clock label, and on the A5 button.
    void enableAllButtons();
    void pressA5Button();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createFrames();
    void createTitle();
    void createGraphLabels();
    void createStartUpPicture();
    void createClockLabel();
    void createNoticeLabel();
    void createDataFilePathBox();
    void createParameterBox();
    void createButtons();
    void createButton(const ButtonDesign& design);
    void createScreen();
    void createTimers();
    QTimer* createTimer(const char* name, int milliseconds, void (MainWindow::*tick)());
    QWidget* container(std::string_view name);
    void place(QWidget* widget, std::string_view name);
    QLabel* placeLabel(QLabel* label, std::string_view name, const QFont& font,
                       Qt::Alignment alignment);

    void load();
    void showTitle();
    void showStartUpPicture();
    void fillOptionListAndQuotation();
    void endStartUpPeriod();

    DedicationWindow& dedication_;
    ProgramEnd& program_end_;
    ClockFunction clock_{};
    DesktopState state_{};

    QGroupBox* main_procedures_box_ = nullptr;
    QGroupBox* main_figures_box_ = nullptr;
    QGroupBox* parameters_box_ = nullptr;
    QGroupBox* graph_box_ = nullptr;
    QLabel* title_label_ = nullptr;
    QLabel* greeting_label_ = nullptr;
    QLabel* start_up_picture_ = nullptr;
    QLabel* quotation_label_ = nullptr;
    QLabel* option_list_ = nullptr;
    QLabel* progress_label_ = nullptr;
    ClickLabel* clock_label_ = nullptr;
    QLabel* notice_label_ = nullptr;
    QLineEdit* data_file_path_box_ = nullptr;
    QTimer* clock_timer_ = nullptr;
    QTimer* notice_timer_ = nullptr;

    std::unique_ptr<QtScreen> screen_{};  // made once the widgets it changes exist
    Clock::time_point start_time_{};
    bool start_up_picture_showing_ = false;
    QuotationTable quotation_table_{};
    std::int16_t greeting_tick_ = 0;
    std::int16_t notice_tick_ = 0;
};

}  // namespace korvex::app
