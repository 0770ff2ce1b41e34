/*
 * Builds and runs the main window. Frames, labels, the parameter text boxes and the button panel
 * are created at their layout rectangles and stored in name-keyed maps, which Button, Frame, Label
 * and TextBox search, throwing std::out_of_range on an unknown name. The constructor keeps a fixed
 * order: frames first, because later widgets use them as parents; then the controls that the
 * QtScreen wraps; then the timers that Form_Load starts. Timer1 ends the start-up picture period
 * and updates the clock and greeting, Timer2 cycles the notice label's colours, and the A5 button
 * runs the calculation through the screen, which may end the program.
 */
#include "app/form1.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

#include "a5/a5_driver.h"
#include "app/button_panel.h"
#include "app/click_label.h"
#include "app/clock_text.h"
#include "app/colours.h"
#include "app/form1_layout.h"
#include "app/pictures.h"
#include "app/timer_rules.h"
#include "app/twips.h"
#include "app/vater.h"

namespace korvex::app {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kBlueColour(0, 0, 255);
const QColor kCyan(0, 255, 255);
const QColor kMagenta(255, 0, 255);

// Passes the explicit length, so a string_view that is not NUL-terminated still converts whole as
// UTF-8.
QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One lookup for all four widget maps, so each map's find must accept a string_view; a missing
// name throws with the kind and the name in the message, e.g. "Form1 has no frame Frame9".
template <typename Map>
auto Find(const Map& map, std::string_view name, const char* kind) {
    const auto it = map.find(name);
    if (it == map.end()) {
        throw std::out_of_range(std::string("Form1 has no ") + kind + " " + std::string(name));
    }
    // Returns the stored widget pointer itself, not an iterator, so callers use it directly.
    return it->second;
}

}  // namespace

Form1::Form1(Vater& vater, ProgramEnd& program_end, ClockFunction clock, QWidget* parent)
    : QWidget(parent, Qt::Window),
      vater_(vater),
      program_end_(program_end),
      clock_(std::move(clock)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kForm1Caption));
    setFixedSize(TwipsToPixels(kForm1Width), TwipsToPixels(kForm1Height));
    // This window font is inherited by every child that sets no font of its own.
    setFont(SpecFont(kTimesNewRoman, kDefaultPoints));

    CreateFrames();
    CreateLabels();
    CreateParameterBox();
    CreateButtons();
    // Built only after the labels, Image1 and txtDatafile exist, since it receives those pointers;
    // it gets the same clock, so its times match the window's.
    screen_ = std::make_unique<QtScreen>(
        ScreenControls{this, Label2_, Label4_, Label14_, Image1_, txtDatafile_}, clock_);
    CreateTimers();
    // Runs last because it starts the timers created just above.
    Form_Load();
}

Form1::~Form1() {
    // Destruction without a close still shows the dedication, unless it is already visible or the
    // program has ended.
    Form_Terminate();
}

void Form1::CreateFrames() {
    // Each frame is registered by name, so later steps can parent widgets to it through Frame.
    const auto add = [this](std::string_view name, const char* title) {
        auto* frame = new QGroupBox(QString::fromLatin1(title), this);
        frame->setObjectName(ToQString(name));
        frame->setGeometry(ToPixels(FindElement(name).rect));
        frames_.emplace(std::string(name), frame);
        return frame;
    };
    // Both button boxes start disabled; Form_Load enables Main figures, and a click on the clock
    // label enables Main procedures too.
    add("Frame4", "Main procedures")->setEnabled(false);
    add("Frame1", "Main figures")->setEnabled(false);
    add("Frame5", "Population parameters");
    add("Frame6", "");
    add("Frame3", "Graph");
    add("Frame2", "Author");
}

void Form1::CreateLabels() {
    // The layout's container name decides the parent: "Form1" means the window, any other name
    // must be a frame created above, or Frame throws.
    const auto add = [this](QLabel* label, std::string_view name, const QFont& font,
                            Qt::Alignment alignment) {
        const ElementLayout& element = FindElement(name);
        label->setParent(element.container == "Form1" ? static_cast<QWidget*>(this)
                                                      : Frame(element.container));
        label->setObjectName(ToQString(name));
        label->setGeometry(ToPixels(element.rect));
        label->setFont(font);
        label->setAlignment(alignment);
        label->setWordWrap(true);
        // Without auto-fill, the background colours set later would not be painted.
        label->setAutoFillBackground(true);
        labels_.emplace(std::string(name), label);
        return label;
    };

    Label12_ =
        add(new QLabel, "Label12", SpecFont(kCentury, kDefaultPoints, true), Qt::AlignCenter);

    // Frame3, back to front: the option list, the quotation, the busy notice,
    // the greeting; start-up brings Image1 to the front.
    Label14_ = add(new QLabel, "Label14", SpecFont(kTimesNewRoman, kDefaultPoints),
                   Qt::AlignLeft | Qt::AlignTop);
    SetForeColour(Label14_, Qt::black);
    Label14_->hide();

    Label4_ = add(new QLabel, "Label4", SpecFont(kTimesNewRoman, 14.25, true), Qt::AlignCenter);
    Label4_->hide();

    Label2_ = add(new QLabel(QStringLiteral("Bootstrap is running. Please wait!")), "Label2",
                  SpecFont(kTimesNewRoman, 36, true), Qt::AlignCenter);
    SetBackColour(Label2_, kMagenta);
    SetForeColour(Label2_, Qt::red);
    Label2_->hide();

    Label13_ = add(new QLabel(ToQString(kFirstGreeting)), "Label13",
                   SpecFont(kTimesNewRoman, 27.75, true), Qt::AlignCenter);
    SetBackColour(Label13_, kYellow);
    SetForeColour(Label13_, kBlueColour);

    // Image1 has no layout rectangle, only a fixed pixel size; Form_Load moves it once Frame3's
    // size is known.
    Image1_ = new QLabel(Frame("Frame3"));
    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setPixmap(StartUpPicture());
    Image1_->resize(kImage1WidthPixels, kImage1HeightPixels);
    Image1_->hide();
    labels_.emplace("Image1", Image1_);

    // A ClickLabel emits only for a left press released on it, so clicking the clock enables every
    // button.
    Label6_ = new ClickLabel;
    add(Label6_, "Label6", SpecFont(kTimesNewRoman, 14.25), Qt::AlignCenter);
    SetBackColour(Label6_, kYellow);
    Label6_->setToolTip(QStringLiteral("Introduction"));
    connect(Label6_, &ClickLabel::clicked, this, &Form1::EnableAllButtonsForImage);

    Label15_ = add(new QLabel(QStringLiteral("Problems with female age-specific life tables")),
                   "Label15", SpecFont(kTimesNewRoman, 15.75, true), Qt::AlignCenter);

    txtDatafile_ = new QLineEdit(this);
    txtDatafile_->setObjectName(QStringLiteral("txtDatafile"));
    txtDatafile_->setGeometry(ToPixels(FindElement("txtDatafile").rect));
    text_boxes_.emplace("txtDatafile", txtDatafile_);
}

void Form1::CreateParameterBox() {
    QGroupBox* frame5 = Frame("Frame5");
    auto* picture = new QLabel(frame5);
    picture->setObjectName(QStringLiteral("Picture3"));
    picture->setGeometry(ToPixels(FindElement("Picture3").rect));
    picture->setPixmap(PopulationParameterPicture(frame5->palette().color(QPalette::Window)));
    labels_.emplace("Picture3", picture);

    // The boxes form one column: each box is kParameterRowPitch twips below the previous one, so
    // the third box's top is txtCohortsize's top plus two pitches.
    TwipRect rect = FindElement("txtCohortsize").rect;
    for (const auto name : kParameterTextBoxes) {
        auto* box = new QLineEdit(frame5);
        box->setObjectName(ToQString(name));
        box->setGeometry(ToPixels(rect));
        text_boxes_.emplace(std::string(name), box);
        rect.top += kParameterRowPitch;
    }
}

void Form1::CreateButtons() {
    // Each button is parented to the frame of its box, in PanelButtons order.
    for (const ButtonDesign& design : PanelButtons()) {
        QWidget* container = this;
        switch (design.box) {
            case Box::kForm1:
                break;
            case Box::kFrame4:
                container = Frame("Frame4");
                break;
            case Box::kFrame1:
                container = Frame("Frame1");
                break;
            case Box::kFrame6:
                container = Frame("Frame6");
                break;
        }
        auto* button = new QPushButton(ToQString(design.caption), container);
        button->setObjectName(ToQString(design.name));
        button->setGeometry(ToPixels(design.rect));
        button->setToolTip(ToQString(design.tooltip));
        button->setEnabled(design.enabled_at_design);
        button->setHidden(!design.visible_at_design);
        // Tab focus only, so clicking a button does not move the keyboard focus to it.
        button->setFocusPolicy(Qt::TabFocus);
        if (design.picture != ButtonPicture::kNone) {
            button->setIcon(ButtonIcon(design.picture));
            button->setIconSize(QSize(36, 18));
        }
        buttons_.emplace(std::string(design.name), button);
    }
    // Of the whole panel, only the A5 button is connected to an action here.
    QPushButton* a5 = Button(kA5ButtonName);
    a5->setFont(SpecFont(kTimesNewRoman, 14.25));
    SetBackColour(a5, kCyan);
    connect(a5, &QPushButton::clicked, this, &Form1::cmdCalMNCforSpecR0_Click);
}

void Form1::CreateTimers() {
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kTimer1Milliseconds);
    connect(timer1_, &QTimer::timeout, this, &Form1::Timer1_Timer);
    timer2_ = new QTimer(this);
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(kTimer2Milliseconds);
    connect(timer2_, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

// The start-up set-up, in its order. Nothing here can fail in a way
// that would need a step skipped.
void Form1::Form_Load() {
    // 1. The title.
    SetBackColour(Label12_, kBlueColour);
    SetForeColour(Label12_, kYellow);
    Label12_->setFont(SpecFont(kCentury, 24, true));
    Label12_->setText(ToQString(TitleText()));

    // 2. The start-up picture period.
    start_time_ = clock_();
    // A text flag: Timer1 swaps the picture for the labels only while it reads "Yes".
    splash_showing_ = "Yes";

    // 3. "Main figures".
    Frame("Frame1")->setEnabled(true);

    // 4. The picture in front, the labels hidden.
    Label2_->hide();
    Label4_->hide();
    Label14_->hide();
    Image1_->show();
    const QGroupBox* frame3 = Frame("Frame3");
    // Image1Position works in twips, so Frame3's pixel size is converted in and the result back
    // out.
    const TwipPoint position =
        Image1Position(frame3->width() * kTwipsPerPixel, frame3->height() * kTwipsPerPixel);
    Image1_->move(TwipsToPixels(position.left), TwipsToPixels(position.top));
    // Raising puts the picture above the Frame3 labels created before it.
    Image1_->raise();

    // 5. The one small button shown.
    Button(kShownAtStartName)->show();

    // 6. and 8.: the window is painted when it is first shown.
    // 7. Timer1 at 500 milliseconds; both timers run from start-up.
    timer1_->start(kTimer1Milliseconds);
    timer2_->start();

    // 9. and 10. The quotations and the option list.
    quotation_table_ = BuildQuotationTable();

    // 11. The option list.
    Label14_->setFont(SpecFont(kTimesNewRoman, 14));
    SetBackColour(Label14_, kYellow);
    Label14_->setText(ToQString(quotation_table_[kOptionListEntry]));

    // 12. The quotation of the day.
    const int day = ToLocalDateTime(start_time_).date().day();
    Label4_->setText(ToQString(QuotationOfTheDay(quotation_table_, day)));
    SetBackColour(Label4_, kBlueColour);
    SetForeColour(Label4_, Qt::white);
}

void Form1::EnableAllButtonsForImage() {
    Frame("Frame1")->setEnabled(true);
    Frame("Frame4")->setEnabled(true);
    Frame("Frame5")->setEnabled(true);
    // Every panel button but the start-up one becomes enabled; hidden buttons stay hidden.
    for (const ButtonDesign& design : PanelButtons()) {
        if (design.name != kShownAtStartName) Button(design.name)->setEnabled(true);
    }
}

void Form1::Timer1_Timer() {
    const Clock::time_point now = clock_();
    // The swap happens on the first tick after SplashPeriodOver holds, and only once, because the
    // flag is then "No".
    if (splash_showing_ == "Yes" && SplashPeriodOver(start_time_, now)) {
        Image1_->hide();
        Label4_->show();
        Label14_->show();
        splash_showing_ = "No";
    }
    Label6_->setText(ClockText(ToLocalDateTime(now)));
    // Ticks without a greeting leave the text as it is; the counter advances on every tick
    // regardless.
    if (const auto greeting = GreetingFor(greeting_tick_)) Label13_->setText(ToQString(*greeting));
    greeting_tick_ = NextGreetingTick(greeting_tick_);
}

void Form1::Timer2_Timer() {
    // Unlike Timer1, this advances the counter before reading it, so the first tick already uses
    // the next value.
    notice_tick_ = NextNoticeTick(notice_tick_);
    if (const auto colours = NoticeColoursFor(notice_tick_)) {
        SetBackColour(Label15_, ToQColor(colours->back));
        SetForeColour(Label15_, ToQColor(colours->fore));
    }
}

void Form1::cmdCalMNCforSpecR0_Click() {
    // The click ends the start-up period, so that a later Timer1 tick does not
    // bring the quotation and the option list back over the results.
    splash_showing_ = "No";
    // The driver reports through the screen; afterwards the screen may hold an end request, whose
    // exit code ends the program at once.
    korvex::cmdCalMNCforSpecR0_Click(lt_, *screen_);
    if (const auto exit_code = screen_->end_request()) program_end_.End(*exit_code);
}

void Form1::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void Form1::Form_Unload() {
    // Stopping both timers keeps ticks from updating a window that is closing.
    timer1_->stop();
    timer2_->stop();
    // The check keeps the dedication hidden once the A5 run or the dedication itself has ended the
    // program.
    if (!program_end_.ended()) vater_.ShowDedication();
}

void Form1::Form_Terminate() {
    // The visibility check keeps a close followed by destruction from showing the dedication
    // twice.
    if (!program_end_.ended() && !vater_.isVisible()) vater_.ShowDedication();
}

// Each lookup throws std::out_of_range for a name not created above.
QPushButton* Form1::Button(std::string_view name) const {
    return Find(buttons_, name, "button");
}
QGroupBox* Form1::Frame(std::string_view name) const {
    return Find(frames_, name, "frame");
}
QLabel* Form1::Label(std::string_view name) const {
    return Find(labels_, name, "label");
}
QLineEdit* Form1::TextBox(std::string_view name) const {
    return Find(text_boxes_, name, "text box");
}

}  // namespace korvex::app
