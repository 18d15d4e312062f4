#include "toolkit/application.h"

#include <QApplication>
#include <QWindow>
#include <cerrno>
#include <clocale>
#include <cstdlib>

#include "runtime/fpu.h"
#include "toolkit/decoded_icon.h"
#include "toolkit/font_configuration.h"
#include "toolkit/message_dialog.h"
#include "toolkit/native_window.h"
#include "toolkit/page_accessibility.h"
#include "toolkit/qt_translations.h"
#include "toolkit/standard_streams.h"
#include "toolkit/termination_signals.h"
#include "toolkit/web_page.h"

namespace {

// argv[0] as the process was started; Qt keeps the pointer for the application's life.
char* ProgramName() {
#if defined(__GLIBC__)
    return program_invocation_name;
#elif defined(_WIN32)
    return __argv[0];  // the C runtime's, as it hands it to main
#else
    // Where the C library keeps no argv[0] outside main: the name the build gives the program.
    static char name[] = BISECTION_PROGRAM_NAME;
    return name;
#endif
}

// The command line, for Qt's own options (-style, -platform, -reverse, -qwindowgeometry …),
// which Qt takes out of it; main takes none.
char* programOnly[] = {ProgramName(), nullptr};
int argumentCount = 1;
char** arguments = programOnly;

#if defined(__GLIBC__)
// glibc hands the command line to the functions of .init_array as to main.
void KeepCommandLine(int count, char** values, char**) {
    argumentCount = count;
    arguments = values;
}
[[gnu::section(".init_array"), gnu::used]] void (*keepCommandLine)(int, char**,
                                                                   char**) = KeepCommandLine;
#endif

constexpr char kErrorBoxFirstAdvice[] = "Press OK to ignore and risk data corruption.";
constexpr char kErrorBoxSecondAdvice[] = "Press Cancel to kill the program.";

// The whole message of `error`; what() of a standard error is all there is of it.
std::string MessageOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Exception*>(&error);
    return own ? own->Message() : error.what();
}

// The box of ShowMessageBox over `parent`, not yet shown.
std::unique_ptr<TMessageDialog> MessageDialog(QWidget* parent, const std::string& text,
                                              const std::string& title, MessageButtons buttons,
                                              MessageIcon icon) {
    return std::make_unique<TMessageDialog>(
        parent, QString::fromStdString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')),
        QString::fromStdString(title), icon == MessageIcon::Error,
        buttons == MessageButtons::OkCancel);
}

MessageAnswer AnswerOf(int dialogResult) {
    return dialogResult == QDialog::Accepted ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

}  // namespace

std::string TitleOfExecutable(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

TApplication::TApplication() {
    GuardStandardStreams();
    CatchTerminationSignals();
    SetFloatingPointEnvironment();
}

TApplication::~TApplication() {
    // Past main, Qt's own globals may already be gone, so whatever Run did not tear down is left
    // to the end of the process rather than destroyed against them.
    for (auto& form : forms_) (void)form.release();
    (void)gui_.release();
}

void TApplication::Shutdown() {
    platformStart_.reset();
    mainForm_ = nullptr;
    forms_.clear();
    icon_ = QIcon();  // its pixmaps go before the application they were made in
    gui_.reset();
}

void TApplication::Initialize() try {
    platformStart_ = std::make_unique<PlatformStart>(TitleOfExecutable(ProgramName()));
#if defined(_WIN32)
    // The C runtime's, as it hands them to main.
    argumentCount = __argc;
    arguments = __argv;
#endif
    {
        const FontConfigurationLoad fonts;
        gui_ = std::make_unique<QApplication>(argumentCount, arguments);
    }
    // Qt sets the C library's locale from the environment; our numbers carry their separators
    // themselves, and the C library's number conversions must not pick up the user's.
    std::setlocale(LC_NUMERIC, "C");
    InstallQtTranslations(*gui_);
    // Only the main form's closing ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QString::fromStdString(Title()));
    EndOnTerminationSignals(*gui_, [this] { Terminate(); });
    icon_ = DecodedIcon(QStringLiteral("MAINICON"));
} catch (...) {
    platformStart_.reset();  // what the libraries said goes out before the error's line
    throw;
}

void TApplication::Adopt(TForm& form) {
    forms_.emplace_back(&form);
    if (!mainForm_) {
        mainForm_ = &form;
        QObject::connect(&form, &TForm::Closed, &form, [this] { Terminate(); });
        platformStart_->CreateWindow([&form] {
            form.winId();  // the native window exists from now on, still hidden
            // Qt's platform for Vulkan alone makes a window that can show no widget, and says
            // so only in a warning.
            return form.windowHandle() != nullptr && form.windowHandle()->handle() != nullptr &&
                   QGuiApplication::platformName() != QLatin1String("vkkhrdisplay");
        });
        platformStart_.reset();
        OnNativeWindowDestroyed(form, [this] { Terminate(); });
        // Set once the window exists: set before, Qt hands it to the window system twice.
        QApplication::setWindowIcon(icon_);
    }
}

void TApplication::Run() {
    if (mainForm_) {
        ShowTitleOnPage(*mainForm_);
        MakeRoomOnPage(*mainForm_);
        // As designed: show() would take a browser's default, full screen.
        mainForm_->showNormal();
        mainForm_->activateWindow();
        MirrorAccessiblesOnPage();
        if (!terminated_) QApplication::exec();
    }
    Shutdown();
}

void TApplication::Terminate() {
    terminated_ = true;
    QApplication::exit(0);
    EndOnPage([this] { Shutdown(); });
}

void TApplication::Deliver(const std::function<void()>& handling) noexcept {
    if (QApplication::activeModalWidget()) return;
    // Whatever ran since, a library loaded into the process among it, may have changed it.
    SetFloatingPointEnvironment();
    try {
        handling();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(Exception("Unknown error"));
    }
}

void TApplication::HandleException(const std::exception& error) noexcept {
    // A floating-point fault may have left the environment changed.
    SetFloatingPointEnvironment();
    if (handlingError_ || noMoreBoxes_) {
        EndWithoutBox();
        return;
    }
    handlingError_ = true;
    try {
        ShowException(error);  // its answer ends the handling (handlingError_)
    } catch (...) {
        // No box could be built for it (no memory for its text): an error while handling one.
        EndWithoutBox();
    }
}

void TApplication::EndWithoutBox() {
    noMoreBoxes_ = true;
    Terminate();
}

void TApplication::ShowException(const std::exception& error) {
    std::string message = MessageOf(error);
    if (!message.empty() && message.back() != '.') message += '.';
    const std::string text = message + "\r\r" + kErrorBoxFirstAdvice + "\r" + kErrorBoxSecondAdvice;
    // In a browser the box is still open when this returns, and nothing follows it on the way
    // back from the click, so its answer has the same effects as where it is awaited.
    AskMessageBox(text, Title(), MessageButtons::OkCancel, MessageIcon::Error,
                  [this](MessageAnswer answer) {
                      handlingError_ = false;
                      if (answer != MessageAnswer::Ok) EndWithoutBox();
                  });
}

MessageAnswer TApplication::ShowMessageBox(const std::string& text, const std::string& title,
                                           MessageButtons buttons, MessageIcon icon) {
    return AnswerOf(MessageDialog(mainForm_, text, title, buttons, icon)->exec());
}

void TApplication::AskMessageBox(const std::string& text, const std::string& title,
                                 MessageButtons buttons, MessageIcon icon,
                                 std::function<void(MessageAnswer)> answered) {
    if (kEventLoopsNest) {
        answered(ShowMessageBox(text, title, buttons, icon));
        return;
    }
    TMessageDialog* box = MessageDialog(mainForm_, text, title, buttons, icon).release();
    QObject::connect(box, &QDialog::finished, box,
                     [box, answered = std::move(answered)](int result) {
                         box->deleteLater();
                         answered(AnswerOf(result));
                     });
    // Application-modal, as exec() makes it: window-modal, a click into the blocked window
    // sends Qt 6.4's platform for the browser into endless recursion.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

std::string TApplication::Title() const {
    return TitleOfExecutable(ProgramName());
}

namespace {
TApplication instance;
}  // namespace

TApplication* const Application = &instance;
