#pragma once
// The base of every window the program defines. A form class builds its controls in its
// constructor with the setupUi that uic generates from its Qt Designer description, publishes
// them as properties and its event handlers as invokable methods; BindForm
// (toolkit/form_binding.h) fills the one and binds the other by name.

#include <QObject>
#include <QWidget>

// The sender passed to an event handler: the control whose event it is.
using TObject = QObject;

class ClientScroll;

class TForm : public QWidget {
    Q_OBJECT
    // Screen position of the client area's top-left corner; the frame lies outside it.
    //   SetLeft(213); SetTop(134) -> geometry().topLeft() == QPoint(213, 134)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
  public:
    explicit TForm(QWidget* parent = nullptr);

    int Left() const { return geometry().left(); }
    int Top() const { return geometry().top(); }
    void SetLeft(int left);
    void SetTop(int top);

    // Called once its description has been read (BindForm): keeps the client size it gave as the
    // size the form was designed with, which its client area scrolls over where the screen
    // cannot hold it, whatever the window system makes of the window (Windows makes a new
    // window no larger than the screen).
    void Loaded();

  signals:
    // The form has been closed. The application ends when its main form is; nothing is asked.
    void Closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Shown as a window, it stays where it was placed if it fits in its screen's available area
    // (without panels and taskbars), frame included; otherwise it moves the least distance that
    // makes it fit (KeptInView). Where it was designed wider or taller than the area, it is
    // limited to the area that way, its frame's edge at the area's left or top edge, and from
    // then on its client area scrolls over the size it was designed with, wider or taller by the
    // one scroll bar it needs where there is room (ClientScroll). Where it fits, it has no
    // scroll bars, and shrinking it cuts off its controls.
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Tab and Shift+Tab scroll the control they move to into view, where the client scrolls.
    bool focusNextPrevChild(bool next) override;

  private:
    // Returns where it asked the window to be: the frame's top-left if it moved it, else the
    // client area's.
    QPoint KeepInView();
    QPoint placed_;
    bool awaitingFrame_ = false;
    QSize designed_;
    ClientScroll* scroll_ = nullptr;
};
