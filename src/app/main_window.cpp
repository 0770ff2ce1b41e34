// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <array>

#include "app/button_panel.h"
#include "app/click_label.h"
#include "app/clock_text.h"
#include "app/colours.h"
#include "app/dedication_window.h"
#include "app/main_window_layout.h"
#include "app/pictures.h"
#include "app/qt_text.h"
#include "app/timer_rules.h"
#include "app/twips.h"
#include "runs/a5_button.h"

namespace korvex::app {
namespace {

// The group boxes in the order they are made, which is the order they stack in.
struct FrameDesign {
    std::string_view name{};
    const char* title = "";
    bool enabled = true;
};
constexpr std::array<FrameDesign, 6> kFrames{{
    {kMainProceduresBoxName, "Main procedures", false},
    {kMainFiguresBoxName, "Main figures", false},
    {kParametersBoxName, "Population parameters", true},
    {kToolBoxName, "", true},
    {kGraphBoxName, "Graph", true},
    {kAuthorBoxName, "Author", true},
}};

template <typename Widget>
Widget* FindByName(const QObject& window, std::string_view name) {
    return window.findChild<Widget*>(ToQString(name));
}

}  // namespace

MainWindow::MainWindow(DedicationWindow& dedication, ProgramEnd& program_end, ClockFunction clock,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      dedication_(dedication),
      program_end_(program_end),
      clock_(std::move(clock)) {
    setObjectName(ToQString(kMainWindowName));
    setWindowTitle(QString::fromLatin1(kMainWindowTitle));
    setFixedSize(TwipsToPixels(kMainWindowWidth), TwipsToPixels(kMainWindowHeight));
    setFont(WindowFont(kTimesNewRoman, kDefaultPoints));

    createFrames();
    createTitle();
    createGraphLabels();
    createStartUpPicture();
    createClockLabel();
    createNoticeLabel();
    createDataFilePathBox();
    createParameterBox();
    createButtons();
    createScreen();
    createTimers();
    load();
}

// A window destroyed without being closed still leads to the dedication
// window, unless the program has ended already.
MainWindow::~MainWindow() {
    if (!program_end_.ended() && !dedication_.isVisible()) dedication_.showDedication();
}

QWidget* MainWindow::container(std::string_view name) {
    if (name == kMainWindowName) return this;
    return frame(name);
}

void MainWindow::place(QWidget* widget, std::string_view name) {
    const ElementLayout& element = FindElement(name);
    widget->setParent(container(element.container));
    widget->setObjectName(ToQString(name));
    widget->setGeometry(ToPixels(element.rect));
}

// Labels wrap their text and paint their own background, so that a colour
// set on them fills the whole label.
QLabel* MainWindow::placeLabel(QLabel* label, std::string_view name, const QFont& font,
                               Qt::Alignment alignment) {
    place(label, name);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    return label;
}

void MainWindow::createFrames() {
    for (const FrameDesign& design : kFrames) {
        auto* box = new QGroupBox(QString::fromLatin1(design.title));
        place(box, design.name);
        box->setEnabled(design.enabled);
    }
    main_procedures_box_ = frame(kMainProceduresBoxName);
    main_figures_box_ = frame(kMainFiguresBoxName);
    parameters_box_ = frame(kParametersBoxName);
    graph_box_ = frame(kGraphBoxName);
}

void MainWindow::createTitle() {
    title_label_ = placeLabel(new QLabel, kTitleLabelName,
                              WindowFont(kCentury, kDefaultPoints, true), Qt::AlignCenter);
}

// The graph box's labels share its space, back to front: the option list,
// the quotation, the progress label, the greeting. Only the greeting shows
// from the start.
void MainWindow::createGraphLabels() {
    option_list_ =
        placeLabel(new QLabel, kOptionListName, WindowFont(kTimesNewRoman, kDefaultPoints),
                   Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(option_list_, kBlack);
    option_list_->hide();

    quotation_label_ = placeLabel(new QLabel, kQuotationLabelName,
                                  WindowFont(kTimesNewRoman, 14.25, true), Qt::AlignCenter);
    quotation_label_->hide();

    progress_label_ =
        placeLabel(new QLabel(QStringLiteral("Bootstrap is running. Please wait!")),
                   kProgressLabelName, WindowFont(kTimesNewRoman, 36, true), Qt::AlignCenter);
    SetBackgroundColour(progress_label_, kMagenta);
    SetTextColour(progress_label_, kRed);
    progress_label_->hide();

    greeting_label_ = placeLabel(new QLabel(ToQString(kFirstGreeting)), kGreetingLabelName,
                                 WindowFont(kTimesNewRoman, 27.75, true), Qt::AlignCenter);
    SetBackgroundColour(greeting_label_, kYellow);
    SetTextColour(greeting_label_, kBlue);
}

// The picture has no layout position: the window centres it when it opens.
void MainWindow::createStartUpPicture() {
    start_up_picture_ = new QLabel(graph_box_);
    start_up_picture_->setObjectName(ToQString(kStartUpPictureName));
    start_up_picture_->setPixmap(StartUpPicture());
    start_up_picture_->resize(kStartUpPictureWidth, kStartUpPictureHeight);
    start_up_picture_->hide();
}

void MainWindow::createClockLabel() {
    clock_label_ = new ClickLabel;
    placeLabel(clock_label_, kClockLabelName, WindowFont(kTimesNewRoman, 14.25), Qt::AlignCenter);
    SetBackgroundColour(clock_label_, kYellow);
    clock_label_->setToolTip(QStringLiteral("Introduction"));
    connect(clock_label_, &ClickLabel::clicked, this, &MainWindow::enableAllButtons);
}

void MainWindow::createNoticeLabel() {
    notice_label_ =
        placeLabel(new QLabel(QStringLiteral("Problems with female age-specific life tables")),
                   kNoticeLabelName, WindowFont(kTimesNewRoman, 15.75, true), Qt::AlignCenter);
}

void MainWindow::createDataFilePathBox() {
    data_file_path_box_ = new QLineEdit;
    place(data_file_path_box_, kDataFilePathBoxName);
}

// The population parameters: a picture of their six names, and a text box
// beside each.
void MainWindow::createParameterBox() {
    auto* picture = new QLabel;
    place(picture, kParameterPictureName);
    picture->setPixmap(
        PopulationParameterPicture(parameters_box_->palette().color(QPalette::Window)));

    TwipRect rect = FindElement(kParameterTextBoxes.front()).rect;
    for (const auto name : kParameterTextBoxes) {
        auto* box = new QLineEdit(parameters_box_);
        box->setObjectName(ToQString(name));
        box->setGeometry(ToPixels(rect));
        rect.top += kParameterRowPitch;
    }
}

void MainWindow::createButtons() {
    for (const ButtonDesign& design : PanelButtons()) createButton(design);
    QPushButton* a5 = button(kA5ButtonName);
    a5->setFont(WindowFont(kTimesNewRoman, 14.25));
    SetBackgroundColour(a5, kCyan);
    connect(a5, &QPushButton::clicked, this, &MainWindow::pressA5Button);
}

// A button takes the focus only from the keyboard: a click leaves the focus
// where it was, so no button keeps a focus frame after it has been pressed.
void MainWindow::createButton(const ButtonDesign& design) {
    auto* created = new QPushButton(ToQString(design.text), container(ContainerName(design.box)));
    created->setObjectName(ToQString(design.name));
    created->setGeometry(ToPixels(design.rect));
    created->setToolTip(ToQString(design.tooltip));
    created->setEnabled(design.enabled_at_design);
    created->setHidden(!design.visible_at_design);
    created->setFocusPolicy(Qt::TabFocus);
    if (design.picture != ButtonPicture::kNone) {
        created->setIcon(ButtonIcon(design.picture));
        created->setIconSize(QSize(kButtonIconWidth, kButtonIconHeight));
    }
}

void MainWindow::createScreen() {
    screen_ = std::make_unique<QtScreen>(
        ScreenControls{this, progress_label_, quotation_label_, option_list_, start_up_picture_,
                       data_file_path_box_},
        clock_);
}

void MainWindow::createTimers() {
    clock_timer_ = createTimer("Timer1", kClockTickMilliseconds, &MainWindow::tickClock);
    notice_timer_ = createTimer("Timer2", kNoticeFlashMilliseconds, &MainWindow::flashNotice);
}

QTimer* MainWindow::createTimer(const char* name, int milliseconds, void (MainWindow::*tick)()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(milliseconds);
    connect(timer, &QTimer::timeout, this, tick);
    return timer;
}

// What the window shows when it opens: the title, the start-up picture in
// front of the graph box's labels for the start-up period, the one top-row
// button, the running timers, and the option list and the quotation of the
// day ready behind the picture.
void MainWindow::load() {
    showTitle();
    start_time_ = clock_();
    start_up_picture_showing_ = true;
    main_figures_box_->setEnabled(true);
    showStartUpPicture();
    button(kShownAtStartName)->show();
    clock_timer_->start();
    notice_timer_->start();
    fillOptionListAndQuotation();
}

void MainWindow::showTitle() {
    SetBackgroundColour(title_label_, kBlue);
    SetTextColour(title_label_, kYellow);
    title_label_->setFont(WindowFont(kCentury, 24, true));
    title_label_->setText(ToQString(TitleText()));
}

void MainWindow::showStartUpPicture() {
    progress_label_->hide();
    quotation_label_->hide();
    option_list_->hide();
    start_up_picture_->show();
    const TwipPoint position = StartUpPicturePosition(graph_box_->width() * kTwipsPerPixel,
                                                      graph_box_->height() * kTwipsPerPixel);
    start_up_picture_->move(TwipsToPixels(position.left), TwipsToPixels(position.top));
    start_up_picture_->raise();
}

void MainWindow::fillOptionListAndQuotation() {
    quotation_table_ = BuildQuotationTable();
    option_list_->setFont(WindowFont(kTimesNewRoman, 14));
    SetBackgroundColour(option_list_, kYellow);
    option_list_->setText(ToQString(quotation_table_[kOptionListEntry]));

    const int day = ToLocalDateTime(start_time_).date().day();
    quotation_label_->setText(ToQString(QuotationOfTheDay(quotation_table_, day)));
    SetBackgroundColour(quotation_label_, kBlue);
    SetTextColour(quotation_label_, kWhite);
}

// Each click on the clock label opens every box and button to clicks; the
// top-row button shown at start stays as it is.
void MainWindow::enableAllButtons() {
    main_figures_box_->setEnabled(true);
    main_procedures_box_->setEnabled(true);
    parameters_box_->setEnabled(true);
    for (const ButtonDesign& design : PanelButtons()) {
        if (design.name != kShownAtStartName) button(design.name)->setEnabled(true);
    }
}

void MainWindow::tickClock() {
    const Clock::time_point now = clock_();
    if (start_up_picture_showing_ && StartUpPeriodOver(start_time_, now)) endStartUpPeriod();
    clock_label_->setText(ClockText(ToLocalDateTime(now)));
    if (const auto greeting = GreetingFor(greeting_tick_)) {
        greeting_label_->setText(ToQString(*greeting));
    }
    greeting_tick_ = NextGreetingTick(greeting_tick_);
}

void MainWindow::endStartUpPeriod() {
    start_up_picture_->hide();
    quotation_label_->show();
    option_list_->show();
    start_up_picture_showing_ = false;
}

void MainWindow::flashNotice() {
    notice_tick_ = NextNoticeTick(notice_tick_);
    if (const auto colours = NoticeColoursFor(notice_tick_)) {
        SetBackgroundColour(notice_label_, colours->background);
        SetTextColour(notice_label_, colours->text);
    }
}

void MainWindow::pressA5Button() {
    // The press ends the start-up period, so that a later clock tick does not
    // bring the quotation and the option list back over the results.
    start_up_picture_showing_ = false;
    PressA5Button(state_, *screen_);
    if (const auto exit_code = screen_->end_request()) program_end_.End(*exit_code);
}

// Closing the main window leads to the dedication window, which ends the
// program; an analysis that ended the program leaves it out.
void MainWindow::closeEvent(QCloseEvent* event) {
    clock_timer_->stop();
    notice_timer_->stop();
    if (!program_end_.ended()) dedication_.showDedication();
    event->accept();
}

QPushButton* MainWindow::button(std::string_view name) const {
    return FindByName<QPushButton>(*this, name);
}
QGroupBox* MainWindow::frame(std::string_view name) const {
    return FindByName<QGroupBox>(*this, name);
}
QLabel* MainWindow::label(std::string_view name) const {
    return FindByName<QLabel>(*this, name);
}
QLineEdit* MainWindow::textBox(std::string_view name) const {
    return FindByName<QLineEdit>(*this, name);
}

}  // namespace korvex::app
