#pragma once
// The modal box of TApplication::ShowMessageBox: an icon, the text, and "&OK" with or without
// "Cancel". It stays within the screen and quick whatever the text's length: lines break inside
// long words, a text taller than the screen scrolls, and a text too long to lay out is shown
// with its middle left out ("…"). The whole text is still what Ctrl+C copies and what screen
// readers are given as the box's description. A reader finds in it the text view, with no scroll
// bar unless it scrolls, and the buttons.
//
// Otherwise it is a message box as QMessageBox is: a fixed size, with the same window flags (no
// minimise or maximise button, no resizing under a window manager); a button's access key
// clicks it with or without Alt ("o" or Alt+O for "&OK"); it is announced to assistive tools as
// an alert when it opens, which is also where the Windows platform plays its alert sound.

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QTextEdit;

class TMessageDialog : public QDialog {
    Q_OBJECT
  public:
    // Characters shown at most; a longer text shows its first and last half of them. Laying
    // out some texts grows faster than their length (long runs of combining marks, a change of
    // direction at every letter): at this length any text shows within a few tens of ms.
    static constexpr int kShownLength = 2000;

    // `text` uses "\n" for its line breaks. OK is the default button; Cancel, Esc and closing
    // the box reject it (exec() returns Rejected), and so does another program destroying its
    // window. When the box closes, the window it was opened over is activated again, with its
    // focus where it was, even with no window manager.
    TMessageDialog(QWidget* parent, const QString& text, const QString& title, bool errorIcon,
                   bool withCancel);

    const QString& Text() const { return text_; }
    // What the box shows: Text(), or its two ends around "…".
    QString ShownText() const;

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SizeToText();

    QString text_;
    QTextEdit* view_;
    QDialogButtonBox* buttons_;
};
