// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QStyleFactory>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/fonts.h"

namespace korvex::app::testing {
namespace {

// The offscreen platform warns about every window operation it lacks.
QtMessageHandler previous_handler = nullptr;
// Drops only warnings that begin with this prefix and passes every other message to the handler
// recorded at install time; if no earlier handler was recorded, every message is dropped.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (previous_handler != nullptr) previous_handler(type, context, message);
}

// One QApplication for the whole test program, on the offscreen platform
// unless the caller chose another.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The platform is only filled in when empty, so a platform the caller exported still wins;
        // it must be set before the QApplication below is built, since the platform is chosen
        // then.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Installed before the application exists, so warnings raised while the platform starts up
        // are filtered too.
        previous_handler = qInstallMessageHandler(QuietMessages);
        // QApplication keeps references to argc and argv, so they are members that live as long as
        // application_.
        application_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        // Tests open and close windows and boxes all the time; closing the last one must not ask
        // the application to quit.
        QApplication::setQuitOnLastWindowClosed(false);
        InstallFontSubstitutions();
    }
    void TearDown() override { application_.reset(); }

  private:
    int argc_ = 1;
    // Eight letters plus the terminator; a writable array because argv entries are char*.
    char name_[9] = "app_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_{};
};

// Registering during static initialisation puts the environment in place before any test runs;
// gtest owns the pointer from here on.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// The three dialog classes are siblings, so at most one cast succeeds; fields that do not apply to
// the kind found keep their defaults.
SeenBox Describe(QWidget* widget) {
    SeenBox box;
    box.title = widget->windowTitle();
    if (auto* message = qobject_cast<QMessageBox*>(widget)) {
        box.kind = QStringLiteral("message");
        box.text = message->text();
        box.buttons = message->standardButtons();
        box.icon = message->icon();
    } else if (auto* input = qobject_cast<QInputDialog*>(widget)) {
        box.kind = QStringLiteral("input");
        box.text = input->labelText();
        box.default_text = input->textValue();
    } else if (qobject_cast<QFileDialog*>(widget) != nullptr) {
        box.kind = QStringLiteral("file");
    } else {
        box.kind = QString::fromLatin1(widget->metaObject()->className());
    }
    return box;
}

// An action on the next box, which must be a Dialog; on a box of another kind
// the test fails and the box is left as it is.
template <typename Dialog, typename Act>
ModalAnswerer::Action Expecting(const char* what, Act act) {
    // A failed ASSERT_NE returns only from this lambda, so act is skipped and the box stays open;
    // the next poll sees the same box again and gives it the next action, or rejects it as
    // unexpected.
    return [what, act](QWidget* widget) {
        auto* dialog = qobject_cast<Dialog*>(widget);
        ASSERT_NE(dialog, nullptr) << "expected " << what;
        act(*dialog);
    };
}

}  // namespace

// LocalTime defaults the milliseconds to 0, so the default start falls on a whole second.
TestClock::TestClock() : now_(LocalTime(2024, 5, 12, 10, 20, 30)) {}

Clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second,
                            int millisecond) {
    // The date and time are read in the machine's time zone, so the same arguments give different
    // instants on machines in different zones.
    const QDateTime local(QDate(year, month, day), QTime(hour, minute, second, millisecond));
    return Clock::time_point(std::chrono::milliseconds(local.toMSecsSinceEpoch()));
}

// Members are built in declaration order, so clock, program_end and dedication already exist when
// MainWindow receives them.
Windows::Windows()
    : main_window(std::make_unique<MainWindow>(dedication, program_end, clock.function())) {}

// The window is built only after the clock is set, so anything it reads from the clock while being
// constructed is start, not the default time.
Windows::Windows(Clock::time_point start) {
    clock.Set(start);
    main_window = std::make_unique<MainWindow>(dedication, program_end, clock.function());
}

ModalAnswerer::ModalAnswerer() {
    connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::Poll);
    // The timer also fires inside a modal box's own event loop, which is how Poll reaches boxes
    // opened by a blocking call; the answerer must therefore exist before that call.
    timer_.start(5);
}

ModalAnswerer& ModalAnswerer::Press(QMessageBox::StandardButton button) {
    actions_.push_back(Expecting<QMessageBox>("a message box", [button](QMessageBox& box) {
        // button returns null when the box lacks that standard button; the assertion then fails
        // and the box stays open.
        QAbstractButton* pressed = box.button(button);
        ASSERT_NE(pressed, nullptr) << "the box has no such button";
        pressed->click();
    }));
    return *this;
}

ModalAnswerer& ModalAnswerer::Escape() {
    // Esc needs no type check: it is sent to whatever modal widget is found.
    actions_.push_back([](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Escape); });
    return *this;
}

ModalAnswerer& ModalAnswerer::CloseWindow() {
    actions_.push_back([](QWidget* widget) {
        // What the window manager's close button sends.
        QCloseEvent close;
        // sendEvent delivers the event synchronously, before the action returns.
        QApplication::sendEvent(widget, &close);
    });
    return *this;
}

ModalAnswerer& ModalAnswerer::Type(const QString& text) {
    actions_.push_back(Expecting<QInputDialog>("an input box", [text](QInputDialog& input) {
        input.setTextValue(text);
        input.accept();
    }));
    return *this;
}

ModalAnswerer& ModalAnswerer::CancelInput() {
    actions_.push_back(
        Expecting<QInputDialog>("an input box", [](QInputDialog& input) { input.reject(); }));
    return *this;
}

ModalAnswerer& ModalAnswerer::Choose(const QString& path) {
    actions_.push_back(Expecting<QFileDialog>("the file-open dialog", [path](QFileDialog& dialog) {
        dialog.selectFile(path);
        // The cast makes accept callable through the QDialog interface; since accept is virtual,
        // the file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    }));
    return *this;
}

ModalAnswerer& ModalAnswerer::CancelFile() {
    actions_.push_back(Expecting<QFileDialog>("the file-open dialog",
                                              [](QFileDialog& dialog) { dialog.reject(); }));
    return *this;
}

void ModalAnswerer::Poll() {
    // A box that was just answered stays hidden until its exec returns; skipping invisible widgets
    // keeps that box from being recorded twice and using up a second action.
    QWidget* widget = QApplication::activeModalWidget();
    if (widget == nullptr || !widget->isVisible()) return;
    // Each visible box is recorded, including unexpected ones and ones whose action fails.
    seen_.push_back(Describe(widget));
    if (actions_.empty()) {
        ++unexpected_;
        // An unexpected modal widget that is not a QDialog is counted but left open.
        if (auto* dialog = qobject_cast<QDialog*>(widget)) dialog->reject();
        return;
    }
    // The action is copied and popped before it runs, so a box opened by the action itself meets
    // the remaining actions.
    const Action action = actions_.front();
    actions_.pop_front();
    action(widget);
}

std::map<std::string, std::string> FolderFiles(const std::string& folder,
                                               const std::string& except) {
    std::map<std::string, std::string> files;
    // Iteration order is unspecified, but the result is keyed by file name, so it comes back
    // sorted.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name == except) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        // Copies the whole stream in binary mode; an empty file gives an empty string.
        bytes << in.rdbuf();
        files.emplace(name, bytes.str());
    }
    return files;
}

std::string AppDataPath(const std::string& name) {
    // KORVEX_APP_TEST_DATA comes from the build; the name is joined with a plain slash and nothing
    // else.
    return std::string(KORVEX_APP_TEST_DATA) + "/" + name;
}

}  // namespace korvex::app::testing
