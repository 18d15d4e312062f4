#pragma once
// What the GUI tests do as a user would: type text into a control, and act on the message
// boxes the program shows, from outside the nested loop that shows them.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "toolkit/message_dialog.h"

class QWidget;

// Types `text` into `widget` key by key. QTest::keyClicks knows keys only for ASCII; any other
// character arrives as the text of an unnamed key, as an input method delivers it.
void TypeText(QWidget* widget, const QString& text);

// What to do with a message box once it is the active window.
using BoxAction = std::function<void(TMessageDialog&)>;

// Presses `key` on the box's focused control.
BoxAction PressKey(Qt::Key key);
// Clicks the box's button captioned `caption` ("&OK", "Cancel") with the mouse.
BoxAction ClickButton(const QString& caption);
// Closes the box as its title bar's close button does.
BoxAction CloseBox();

// Waits for a message box to become the active window (one event-loop pass after it is the
// active modal widget), keeps what it shows, then runs `act` on it: on the first box only, or
// on every box until the watcher goes.
class BoxWatcher {
  public:
    enum Boxes { FirstOnly, Every };
    explicit BoxWatcher(BoxAction act, Boxes boxes = FirstOnly);

    // The last box seen.
    bool Seen = false;
    QString Text, Title;
    bool ErrorIcon = false;
    QStringList Buttons;
    QString DefaultButton;
    // The text of every box seen, in order.
    QStringList Texts;

  private:
    void Poll();

    BoxAction act_;
    Boxes boxes_;
    QTimer poll_;
    // The box acted on, until it closes: the next box may be the same object or take its address.
    QPointer<TMessageDialog> acted_on_;
};

// Waits for the next popup menu, keeps its items' texts, then clicks its item `chosen` (the
// first unless told), or closes it when it has no such item.
class MenuWatcher {
  public:
    explicit MenuWatcher(int chosen = 0);

    bool Seen = false;
    QStringList Items;

  private:
    void Poll();

    int chosen_;
    QTimer poll_;
};
