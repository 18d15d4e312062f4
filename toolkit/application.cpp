#include "toolkit/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <clocale>

#include "runtime/fpu.h"
#include "toolkit/decoded_icon.h"

namespace {

// argv[0] as the process was started; Qt keeps the pointer for the application's life.
char* ProgramName() {
#ifdef __GLIBC__
    return program_invocation_name;
#else
    static char name[] = "bisection";
    return name;
#endif
}

int argumentCount = 1;
char* arguments[] = {ProgramName(), nullptr};

constexpr char kErrorBoxFirstAdvice[] = "Press OK to ignore and risk data corruption.";
constexpr char kErrorBoxSecondAdvice[] = "Press Cancel to kill the program.";

}  // namespace

std::string TitleOfExecutable(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

TApplication::TApplication() {
    SetFloatingPointEnvironment();
    gui_ = std::make_unique<QApplication>(argumentCount, arguments);
    // Qt sets the C library's locale from the environment; our numbers carry their separators
    // themselves, and the C library's number conversions must not pick up the user's.
    std::setlocale(LC_NUMERIC, "C");
    // Only the main form's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    // Past main, Qt's own globals may already be gone, so whatever Run did not tear down is left
    // to the end of the process rather than destroyed against them.
    for (auto& form : forms_) (void)form.release();
    (void)gui_.release();
}

void TApplication::Shutdown() {
    MainForm = nullptr;
    forms_.clear();
    gui_.reset();
}

void TApplication::Initialize() {
    icon_ = DecodedIcon(QStringLiteral("MAINICON"));
}

void TApplication::Adopt(TForm& form) {
    forms_.emplace_back(&form);
    if (!MainForm) {
        MainForm = &form;
        QObject::connect(&form, &TForm::Closed, &form, [this] { Terminate(); });
        form.winId();  // the native window exists from now on, still hidden
        // Set once the window exists: set before, Qt hands it to the window system twice.
        QApplication::setWindowIcon(icon_);
    }
}

void TApplication::Run() {
    if (MainForm) {
        MainForm->show();
        MainForm->activateWindow();
        if (!terminated_) QApplication::exec();
    }
    Shutdown();
}

void TApplication::Terminate() {
    terminated_ = true;
    QApplication::exit(0);
}

void TApplication::Deliver(const std::function<void()>& handling) noexcept {
    try {
        handling();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(Exception("Unknown error"));
    }
}

void TApplication::HandleException(const std::exception& error) {
    // A floating-point fault may have left the environment changed.
    SetFloatingPointEnvironment();
    if (handlingError_ || noMoreBoxes_) {
        noMoreBoxes_ = true;
        Terminate();
        return;
    }
    handlingError_ = true;
    ShowException(error);
    handlingError_ = false;
}

void TApplication::ShowException(const std::exception& error) {
    std::string message = error.what();
    if (!message.empty() && message.back() != '.') message += '.';
    const std::string text = message + "\r\r" + kErrorBoxFirstAdvice + "\r" + kErrorBoxSecondAdvice;
    if (MessageBox(text, Title(), MB_OKCANCEL | MB_ICONERROR) != IDOK) {
        noMoreBoxes_ = true;
        Terminate();
    }
}

int TApplication::MessageBox(const std::string& text, const std::string& title, int flags) {
    QMessageBox box(MainForm);
    box.setIcon((flags & MB_ICONERROR) ? QMessageBox::Critical : QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromStdString(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    if (flags & MB_OKCANCEL) {
        box.setEscapeButton(box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole));
    }
    box.exec();
    return box.clickedButton() == ok ? IDOK : IDCANCEL;
}

std::string TApplication::Title() const {
    return TitleOfExecutable(QApplication::applicationFilePath().toStdString());
}

namespace {
TApplication instance;
}  // namespace

TApplication* const Application = &instance;
