#pragma once
// The button, edit field and label a form description may hold (its picture control, TImage, is
// in image.h). Their texts are UTF-8 std::strings, the form the program's own code works in.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

// A push button. While it has the focus it acts as the window's default button: Enter (Return
// or the keypad's), pressed and released with no modifier key held, clicks it once, on the
// release. Auto-repeated presses and an Enter with Shift, Ctrl, Alt or Super click nothing.
// It is not drawn as a default button, which under the Windows style pulses, repainted some
// thirty times a second while the window sits idle; its focus frame shows where Enter goes.
class TButton : public QPushButton {
    Q_OBJECT
  public:
    explicit TButton(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool enterPressed_ = false;  // a plain Enter went down here and is not yet released
};

// A single-line edit field, framed: Qt's line edit with its default maximum of 32767 characters
// (UTF-16 code units), at which a longer text, paste or drop is cut, as the platform's editors
// do, but never inside a character: where the last unit kept would be the first half of a
// surrogate pair, the field holds 32766; beyond the limit the line edit takes seconds to
// repaint. Gaining the focus by Tab, Shift+Tab or
// by the first left click into it selects its whole text, also while that click drags; later
// clicks place the caret, and a middle click pastes where it is clicked, as in the line edit.
// Enter is left to the window.
//   Text() of a new field == ""; after SetText("0,5") Text() == "0,5";
//   after SetText(std::string(40000, '7')) Text() holds 32767 sevens;
//   after SetText of 20000 "😀" it holds 16383 of them, 32766 units.
class TEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TEdit(QWidget* parent = nullptr);

    std::string Text() const;
    void SetText(const std::string& text);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool selectOnPress_ = false;  // focus came by a click that is still to be delivered
    bool keepSelection_ = false;  // that click, a left one, is held: a drag must not shrink it
};

// Static text on one line, sized to its caption in its font, growing or shrinking to the
// right; it never takes the focus and paints no background of its own.
//   SetCaption("0.8662109375") widens the label; x() stays where it was.
// A caption set through the "text" property (as a form description does) sizes it the same way.
//
// Its hint, while not empty, shows as the tooltip and is spoken after the label's own accessible
// description (what the "accessibleDescription" property was set to, before or after the hint),
// on a line of its own:
//   description "X", SetHint("9\n[0; 1]") -> toolTip() "9\n[0; 1]",
//   accessibleDescription() "X\n9\n[0; 1]"; SetHint("") -> no tooltip, description "X" again.
// With CopyMenuCaption set (empty: no menu), a right click offers one item of that caption,
// which puts the caption as shown on the clipboard. With CopyDetailMenuCaption set too and a
// detail given, a second item of that caption below it puts the detail there:
//   SetCopyDetail("1\t2\n") -> items "Копировать", "Копировать шаги";
//   SetCopyDetail("") -> "Копировать" alone again.
// A finger held on the label for the press and hold interval and lifted shows the hint and the
// menu, as a right click does.
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE SetCaptionText)
    Q_PROPERTY(QString accessibleDescription READ accessibleDescription WRITE SetOwnDescription)
    Q_PROPERTY(QString CopyMenuCaption MEMBER copyMenuCaption_)
    Q_PROPERTY(QString CopyDetailMenuCaption MEMBER copyDetailMenuCaption_)
  public:
    explicit TLabel(QWidget* parent = nullptr);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    void SetHint(const std::string& hint);

    void SetCopyDetail(const std::string& detail);

  protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void SetCaptionText(const QString& caption);
    void SetOwnDescription(const QString& description);
    void DescribeWithHint();

    QString ownDescription_;
    QString copyMenuCaption_;
    QString copyDetailMenuCaption_;
    QString copyDetail_;
    quint64 touchStart_ = 0;
};
