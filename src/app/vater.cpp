/*
 * The dedication window, built in the constructor with its design geometry, the dedication picture
 * and the first quotation on a yellow button. ShowDedication runs Form_Load once, on the first
 * showing. Form_Load places the picture and the button from the window's outer size and draws a
 * quotation from the current second. Both the button's click and the window's closing call
 * program_end_.End(0).
 */
#include "app/vater.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>

#include "app/clock_text.h"
#include "app/colours.h"
#include "app/dedication.h"
#include "app/pictures.h"
#include "app/twips.h"

namespace korvex::app {
namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Vater::Vater(ProgramEnd& program_end, ClockFunction clock, QWidget* parent)
    : QWidget(parent, Qt::Window), program_end_(program_end), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("Vater"));
    setWindowTitle(QString::fromLatin1(kVaterCaption));
    setFixedSize(TwipsToPixels(kVaterWidth), TwipsToPixels(kVaterHeight));
    SetBackColour(this, Qt::white);

    picture2_ = new QLabel(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setGeometry(ToPixels(kPicture2Design));
    picture2_->setAlignment(Qt::AlignCenter);
    picture2_->setPixmap(DedicationPicture());

    command1_ = new QPushButton(this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(ToPixels(kCommand1Design));
    command1_->setFont(SpecFont(kTimesNewRoman, 14.25));
    SetBackColour(command1_, QColor(255, 255, 0));
    // The first quotation stands until Form_Load draws another, which matches the initial
    // quotation_number_ of 1.
    command1_->setText(ToQString(DedicationQuotations()[0]));
    connect(command1_, &QPushButton::clicked, this, &Vater::Command1_Click);
}

void Vater::ShowDedication() {
    // loaded_ keeps the placement and the draw to the first showing, so later calls only bring the
    // window to the front.
    if (!loaded_) Form_Load();
    show();
    raise();
    activateWindow();
}

void Vater::Form_Load() {
    loaded_ = true;
    // The outer size, title bar and border included (none before the window
    // manager has framed it).
    const QSize frame = frameGeometry().size() - geometry().size();
    // PlaceVater works in twips, so pixels are multiplied by 15: a 400-pixel-wide window with an
    // 8-pixel frame gives 408 × 15 = 6120 twips.
    const double outer_width = (width() + frame.width()) * kTwipsPerPixel;
    const double outer_height = (height() + frame.height()) * kTwipsPerPixel;
    const VaterPlacement placement = PlaceVater(outer_width, outer_height);
    picture2_->setGeometry(ToPixels(placement.picture));
    command1_->setGeometry(ToPixels(placement.button));

    // Only the second of the local time feeds the draw. DedicationNumber gives a number from 1,
    // hence the minus one when indexing the quotations.
    const int second = ToLocalDateTime(clock_()).time().second();
    quotation_number_ = DedicationNumber(DedicationDraw(second));
    command1_->setText(
        ToQString(DedicationQuotations()[static_cast<std::size_t>(quotation_number_ - 1)]));
}

void Vater::Command1_Click() {
    program_end_.End(0);
}

void Vater::closeEvent(QCloseEvent* event) {
    // The close is accepted first, and the program then ends exactly as the button ends it.
    event->accept();
    program_end_.End(0);
}

}  // namespace korvex::app
