#pragma once

#include <QWidget>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/program_end.h"
#include "app/qt_screen.h"
#include "app/quotations.h"
#include "bootstrap/lifetabl.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace korvex::app {

class ClickLabel;
class Vater;

// The main window with its button panel and its two timers. It holds no
// analysis: the A5 button hands the shared state and the Qt screen to the
// engine's driver.
class Form1 : public QWidget {
    Q_OBJECT

  public:
    // `clock` is the current local date and time; tests set it.
    Form1(Vater& vater, ProgramEnd& program_end, ClockFunction clock = &Clock::now,
          QWidget* parent = nullptr);
    ~Form1() override;

    // The click on the clock label Label6.
    void EnableAllButtonsForImage();
    // The two timers' ticks.
    void Timer1_Timer();
    void Timer2_Timer();
    // The click on the A5 button.
    void cmdCalMNCforSpecR0_Click();

    // The controls by their design names, for the tests.
    QPushButton* Button(std::string_view name) const;
    QGroupBox* Frame(std::string_view name) const;
    QLabel* Label(std::string_view name) const;
    QLineEdit* TextBox(std::string_view name) const;
    QTimer* Timer1() const { return timer1_; }
    QTimer* Timer2() const { return timer2_; }

    const std::string& SplashShowing() const { return splash_showing_; }
    Clock::time_point StartTime() const { return start_time_; }
    std::int16_t GreetingTick() const { return greeting_tick_; }
    std::int16_t NoticeTick() const { return notice_tick_; }
    const QuotationTable& quotation_table() const { return quotation_table_; }
    lifetabl& state() { return lt_; }
    QtScreen& screen() { return *screen_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateFrames();
    void CreateLabels();
    void CreateParameterBox();
    void CreateButtons();
    void CreateTimers();
    void Form_Load();
    void Form_Unload();
    void Form_Terminate();

    Vater& vater_;
    ProgramEnd& program_end_;
    ClockFunction clock_;
    lifetabl lt_;

    std::map<std::string, QGroupBox*, std::less<>> frames_;
    std::map<std::string, QLabel*, std::less<>> labels_;
    std::map<std::string, QLineEdit*, std::less<>> text_boxes_;
    std::map<std::string, QPushButton*, std::less<>> buttons_;
    QLabel* Label12_ = nullptr;
    QLabel* Label13_ = nullptr;
    QLabel* Image1_ = nullptr;
    QLabel* Label4_ = nullptr;
    QLabel* Label14_ = nullptr;
    QLabel* Label2_ = nullptr;
    ClickLabel* Label6_ = nullptr;
    QLabel* Label15_ = nullptr;
    QLineEdit* txtDatafile_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;

    std::unique_ptr<QtScreen> screen_;  // made once the controls exist
    Clock::time_point start_time_{};
    std::string splash_showing_;
    QuotationTable quotation_table_;
    std::int16_t greeting_tick_ = 0;
    std::int16_t notice_tick_ = 0;
};

}  // namespace korvex::app
