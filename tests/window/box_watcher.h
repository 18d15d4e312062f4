#pragma once
// Acting on a modal message box from outside the nested loop that shows it.

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>

// Waits for the next message box to become the active window (one event-loop pass after it is
// the active modal widget), keeps what it shows, then runs `act` on it, once.
class BoxWatcher {
  public:
    explicit BoxWatcher(std::function<void(QMessageBox&)> act) : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(5);
    }

    bool Seen = false;
    QString Text, Title;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    QString DefaultButton;

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || QApplication::activeWindow() != box) return;
        poll_.stop();
        Seen = true;
        Text = box->text();
        Title = box->windowTitle();
        Icon = box->icon();
        for (QAbstractButton* button : box->buttons()) Buttons << button->text();
        DefaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        act_(*box);
    }

    std::function<void(QMessageBox&)> act_;
    QTimer poll_;
};

// Presses `key` on the box's focused control, as the user would.
inline std::function<void(QMessageBox&)> PressKey(Qt::Key key) {
    return [key](QMessageBox& box) {
        QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
        QTest::keyClick(target, key);
    };
}
