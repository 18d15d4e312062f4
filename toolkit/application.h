#pragma once
// The application object: start-up, the main form, the event loop, and the error box for an
// error that leaves an event handler.
//
// Before main runs, the layer guards the standard streams (GuardStandardStreams), catches the
// termination signals (CatchTerminationSignals) and sets up the floating-point environment;
// `Application` then exists. Initialize connects to the windowing
// system.
//
// The exit sequence (destroying the forms the application owns, then disconnecting) runs when
// Run's loop ends, still inside main: after main Qt's own globals are already gone.

#include <QIcon>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/form.h"
#include "toolkit/form_binding.h"
#include "toolkit/platform_start.h"

class QApplication;

// ShowMessageBox's buttons, icon and answers, named apart from the macros <windows.h> defines.
enum class MessageButtons { Ok, OkCancel };
enum class MessageIcon { Plain, Error };
enum class MessageAnswer { Ok, Cancel };

// The title an executable's path gives: its file name without the last dot and what follows.
//   "/usr/bin/prog" -> "prog"   "C:\\bin\\a.b.exe" -> "a.b"   "x." -> "x"
std::string TitleOfExecutable(const std::string& path);

class TApplication {
  public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Connects to the windowing system Qt picks, with Qt's standard options taken from the
    // command line as in any Qt program, loading the font configuration meanwhile
    // (FontConfigurationLoad), installs Qt's translations (InstallQtTranslations), names the
    // application as the program was started (Title(), the window class too), has SIGTERM, SIGINT
    // and SIGHUP end it as Terminate does, and loads the icon group "MAINICON" (DecodedIcon) as the
    // application's icon, which every window shows from its first frame: it is handed to the window
    // system once the main form's native window exists, before the form is shown. Until that native
    // window exists, a platform that cannot start ends the process with one line on stderr and exit
    // code 1 (PlatformStart).
    void Initialize();

    // Creates a form of class T, which builds its controls from its description, and binds it
    // (BindForm, its clicks passed to Deliver), owned by the application and still hidden.
    // `reference` holds the new form before it is bound; if binding fails it is cleared, the form
    // destroyed and the EFormError passed on.
    // The first form becomes MainForm; it ends the program as Terminate does when it is closed,
    // and when another program destroys its native window (OnNativeWindowDestroyed).
    template <class T>
    void CreateForm(T*& reference) {
        reference = new T;
        try {
            BindForm(*reference,
                     [this](const std::function<void()>& handling) { Deliver(handling); });
        } catch (...) {
            delete reference;
            reference = nullptr;
            platformStart_.reset();
            throw;
        }
        Adopt(*reference);
    }

    // Shows and activates MainForm, handles events until Terminate, then runs the exit sequence:
    // the forms are destroyed (MainForm becomes null) and the windowing system let go.
    void Run();

    // Ends Run's loop, and any loop nested in it, once the current event is handled. In a
    // browser, whose loop never returns into Run, the exit sequence then runs apart (EndOnPage).
    void Terminate();
    bool Terminated() const { return terminated_; }

    // Sets the floating-point environment, calls `handling` (an event handler) and passes
    // whatever leaves it to HandleException. Nothing leaves Deliver, so it is safe to
    // call from Qt's frames. While a modal box is open it calls nothing: the box blocks the
    // windows' input, but a click may still come another way, such as an accessibility "press".
    void Deliver(const std::function<void()>& handling) noexcept;

    // Shows the error box (ShowException). A second error while one is handled, any error once
    // the user chose Cancel, or a box that cannot be built (std::bad_alloc for a huge message)
    // ends the program (Terminate) with no box.
    void HandleException(const std::exception& error) noexcept;

    // The error box: text `message` + "." (unless empty or ending in ".") + "\r\r" +
    // "Press OK to ignore and risk data corruption." + "\r" + "Press Cancel to kill the
    // program.", titled Title(), with the error icon, "&OK" (default) and "Cancel". Cancel, Esc
    // or closing the box ends the program (Terminate) and shows no more boxes.
    void ShowException(const std::exception& error);

    // A modal box (TMessageDialog) showing `text` (each "\r" a line break) titled `title`, with
    // "&OK" alone or "&OK" and "Cancel", with the error icon or plain. OK gives MessageAnswer::Ok;
    // Cancel, Esc and closing the box give MessageAnswer::Cancel.
    MessageAnswer ShowMessageBox(const std::string& text, const std::string& title,
                                 MessageButtons buttons, MessageIcon icon);

    // ShowMessageBox's box, its answer passed to `answered`. Where event loops nest, that is
    // before this returns. In a browser, where they cannot, the box opens as modal and this
    // returns at once; `answered` runs as the box closes.
    void AskMessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                       MessageIcon icon, std::function<void(MessageAnswer)> answered);

    // TitleOfExecutable of the name the program was started by (argv[0]): through a symbolic
    // link, the link's name. Where the C library keeps no argv[0] outside main, the name the
    // build gives the program.
    std::string Title() const;

    // The first form created (CreateForm); null before it and after Run.
    QWidget* MainForm() const { return mainForm_; }

  private:
    void Adopt(TForm& form);
    void Shutdown();
    void EndWithoutBox();

    std::unique_ptr<PlatformStart> platformStart_;
    QWidget* mainForm_ = nullptr;
    std::unique_ptr<QApplication> gui_;
    QIcon icon_;
    std::vector<std::unique_ptr<QWidget>> forms_;
    bool terminated_ = false;
    bool handlingError_ = false;
    bool noMoreBoxes_ = false;
};

extern TApplication* const Application;
