#pragma once
// The modal box of TApplication::MessageBox: an icon, the text, and "&OK" with or without
// "Cancel". It stays within the screen and quick whatever the text's length: lines break inside
// long words, a text taller than the screen scrolls, and a text too long to lay out is shown
// with its middle left out ("…"). The whole text is still what Ctrl+C copies and what screen
// readers are given as the box's description; they are told of the box as an alert.

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTextEdit;

class TMessageDialog : public QDialog {
    Q_OBJECT
  public:
    // Characters shown at most; a longer text shows its first and last half of them.
    static constexpr int kShownLength = 20000;

    // `text` uses "\n" for its line breaks. OK is the default button; Cancel, Esc and closing
    // the box reject it (exec() returns Rejected). When the box closes, the window it was
    // opened over is activated again, with its focus where it was, even with no window manager.
    TMessageDialog(QWidget* parent, const QString& text, const QString& title, bool errorIcon,
                   bool withCancel);

    const QString& Text() const { return text_; }
    // What the box shows: Text(), or its two ends around "…".
    QString ShownText() const;
    bool ShowsErrorIcon() const { return errorIcon_; }
    QList<QPushButton*> Buttons() const { return buttons_; }
    QPushButton* OkButton() const { return buttons_.front(); }

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void SizeToText();

    QString text_;
    bool errorIcon_;
    QTextEdit* view_;
    QList<QPushButton*> buttons_;
};
