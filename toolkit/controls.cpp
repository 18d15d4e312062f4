#include "toolkit/controls.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QToolTip>
#include <QTouchEvent>
#include <QValidator>
#include <memory>
#include <utility>

#include "toolkit/web_page.h"

namespace {

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The keypad's Enter carries the keypad flag, which is no modifier key.
bool NoModifierHeld(const QKeyEvent& event) {
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The line edit cuts what arrives at its limit and then asks its validator about the text, with
// the caret after what was taken: a first half of a pair just before the caret was cut from its
// second, and goes too.
class WholeCharacters : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override {
        const bool halfPair = caret > 0 && text.at(caret - 1).isHighSurrogate() &&
                              (caret == text.size() || !text.at(caret).isLowSurrogate());
        if (halfPair) text.remove(--caret, 1);
        return Acceptable;
    }
};

}  // namespace

TButton::TButton(QWidget* parent) : QPushButton(parent) {}

// QPushButton would click on the press, with any modifier, and again on every auto-repeat.
void TButton::keyPressEvent(QKeyEvent* event) {
    if (!IsEnter(*event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat()) enterPressed_ = NoModifierHeld(*event);
    event->accept();
}

void TButton::keyReleaseEvent(QKeyEvent* event) {
    if (!IsEnter(*event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !enterPressed_) return;
    enterPressed_ = false;
    if (NoModifierHeld(*event)) click();
}

void TButton::focusOutEvent(QFocusEvent* event) {
    enterPressed_ = false;
    QPushButton::focusOutEvent(event);
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new WholeCharacters(this));
}

std::string TEdit::Text() const {
    return text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            selectAll();  // the line edit keeps a part selected while it had no focus
            break;
        case Qt::MouseFocusReason:
            // The press that gave the focus arrives next; a left one selects after placing the
            // caret.
            selectOnPress_ = true;
            break;
        default:
            break;
    }
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (std::exchange(selectOnPress_, false) && event->button() == Qt::LeftButton) {
        keepSelection_ = true;
        selectAll();
    }
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (keepSelection_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

// The line edit's own release puts what the click selected on the selection clipboard.
void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) keepSelection_ = false;
    QLineEdit::mouseReleaseEvent(event);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_AcceptTouchEvents);
}

// A finger held on the label and lifted is its right click: the hint, then the menu.
bool TLabel::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
            touchStart_ = static_cast<QTouchEvent*>(event)->timestamp();
            event->accept();
            return true;
        case QEvent::TouchUpdate:
        case QEvent::TouchCancel:
            event->accept();
            return true;
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            event->accept();
            const auto held = touch->timestamp() - touchStart_;
            if (touch->points().isEmpty() ||
                held < static_cast<quint64>(
                           QGuiApplication::styleHints()->mousePressAndHoldInterval()))
                return true;
            const QPoint global = touch->points().first().globalPosition().toPoint();
            if (!toolTip().isEmpty()) QToolTip::showText(global, toolTip(), this);
            QContextMenuEvent menu(QContextMenuEvent::Other, mapFromGlobal(global), global);
            contextMenuEvent(&menu);
            return true;
        }
        default:
            return QLabel::event(event);
    }
}

std::string TLabel::Caption() const {
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
    SetCaptionText(QString::fromStdString(caption));
}

void TLabel::SetCaptionText(const QString& caption) {
    setText(caption);
    adjustSize();
}

void TLabel::SetHint(const std::string& hint) {
    setToolTip(QString::fromStdString(hint));
    DescribeWithHint();
}

void TLabel::SetOwnDescription(const QString& description) {
    ownDescription_ = description;
    DescribeWithHint();
}

void TLabel::DescribeWithHint() {
    const QString hint = toolTip();
    setAccessibleDescription(hint.isEmpty() ? ownDescription_ : ownDescription_ + '\n' + hint);
}

void TLabel::SetCopyDetail(const std::string& detail) {
    copyDetail_ = QString::fromStdString(detail);
}

// The press that opens the menu is the label's: left to the window beneath, in a browser it
// closes the menu the moment it opens.
void TLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::RightButton && !copyMenuCaption_.isEmpty()) event->accept();
}

void TLabel::contextMenuEvent(QContextMenuEvent* event) {
    if (copyMenuCaption_.isEmpty()) {
        QLabel::contextMenuEvent(event);
        return;
    }
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(copyMenuCaption_, this,
                    [this] { QGuiApplication::clipboard()->setText(text()); });
    if (!copyDetail_.isEmpty() && !copyDetailMenuCaption_.isEmpty()) {
        menu->addAction(copyDetailMenuCaption_, this,
                        [this] { QGuiApplication::clipboard()->setText(copyDetail_); });
    }
    ShowMenu(std::move(menu), event->globalPos());
}
