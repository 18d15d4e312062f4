#include "toolkit/message_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <algorithm>

#include "toolkit/kept_in_view.h"
#include "toolkit/native_window.h"

namespace {

// The flags QMessageBox gives itself: a title and a close button, and on Windows a frame that
// cannot be dragged to another size.
constexpr Qt::WindowFlags kMessageBoxFlags = Qt::MSWindowsFixedSizeDialogHint |
                                             Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowCloseButtonHint;

// `text` cut to `length` characters: its two ends around "…", no surrogate pair split.
QString Elided(const QString& text, int length) {
    if (text.size() <= length) return text;
    qsizetype head = length / 2;
    qsizetype tail = text.size() - length / 2;
    if (text.at(head).isLowSurrogate()) --head;
    if (text.at(tail).isLowSurrogate()) ++tail;
    return text.left(head) + QChar(0x2026) + text.mid(tail);
}

// A dialog's text is not spoken when it opens; a message box is announced as an alert, named by
// its title, with its message as its description.
QAccessibleInterface* MessageDialogAccessible(const QString&, QObject* object) {
    auto* box = qobject_cast<TMessageDialog*>(object);
    if (box == nullptr) return nullptr;
    return new QAccessibleWidget(box, QAccessible::AlertMessage);
}

// Qt's accessibility leaves out of a widget's children those it names as its own implementation
// details, by this object name.
void LeaveOutOfAccessibleTree(QWidget& widget) {
    widget.setObjectName(QStringLiteral("qt_rubberband"));
}

}  // namespace

TMessageDialog::TMessageDialog(QWidget* parent, const QString& text, const QString& title,
                               bool errorIcon, bool withCancel)
    : QDialog(parent, kMessageBoxFlags),
      text_(text),
      view_(new QTextEdit(this)),
      buttons_(new QDialogButtonBox(this)) {
    static const bool factoryInstalled =
        (QAccessible::installFactory(MessageDialogAccessible), true);
    Q_UNUSED(factoryInstalled);
    setWindowTitle(title);
    setAccessibleDescription(text_);

    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    if (errorIcon) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size));
    }
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    // The alert says what kind of box it is; an unnamed picture would only be one more stop.
    LeaveOutOfAccessibleTree(*icon);

    // A read-only text view rather than a label: a label lays the whole text out again on every
    // paint and breaks lines only between words.
    view_->setReadOnly(true);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->viewport()->setAutoFillBackground(false);
    view_->document()->setDocumentMargin(0);
    view_->setPlainText(ShownText());
    // A reader reads the view's text from the view itself, and finds no unnamed pane in it.
    LeaveOutOfAccessibleTree(*view_->viewport());
    layout->addWidget(view_, 0, 1);

    QPushButton* ok = buttons_->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    if (withCancel) buttons_->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    ok->setFocus(Qt::OtherFocusReason);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SizeToText();
    // Gone without an answer, it is answered as closed; queued, as the notice comes in the
    // middle of Qt's handling of the window system's events.
    OnNativeWindowDestroyed(
        *this, [this] { QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection); });
}

QString TMessageDialog::ShownText() const {
    return Elided(text_, kShownLength);
}

// As wide as the longest line, up to half the screen (500 pixels at most), and as tall as the
// wrapped text, up to two thirds of the screen, which leaves room for the buttons and a frame.
void TMessageDialog::SizeToText() {
    const QScreen* screen =
        parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QFontMetrics metrics(view_->font());
    int natural = 0;
    for (const QString& line : view_->toPlainText().split('\n'))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    const int width = std::min(natural + 1, std::min(available.width() / 2, 500));
    view_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    view_->setLineWrapColumnOrWidth(width);
    const int textHeight = static_cast<int>(view_->document()->size().height()) + 1;
    const int maxHeight = available.height() * 2 / 3;
    const bool scrolls = textHeight > maxHeight;
    view_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The text view's accessible children are all its child widgets, shown or not: a scroll bar
    // that is never shown is left out of them.
    LeaveOutOfAccessibleTree(*view_->horizontalScrollBar()->parentWidget());
    if (!scrolls) LeaveOutOfAccessibleTree(*view_->verticalScrollBar()->parentWidget());
    const int scrollBar = scrolls ? view_->verticalScrollBar()->sizeHint().width() : 0;
    view_->setFixedSize(width + scrollBar, std::min(textHeight, maxHeight));
    // At its final size before it is shown, so that placing it keeps it within the screen.
    layout()->activate();
}

// Placed over its window, which may itself stick out of the screen, the box is moved within
// the screen, its frame included.
void TMessageDialog::showEvent(QShowEvent* event) {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QDialog::showEvent(event);
    const QRect frame = frameGeometry();
    const QPoint place = KeptInView(frame, screen()->availableGeometry());
    if (place != frame.topLeft()) move(place);
}

void TMessageDialog::done(int result) {
    // With no window manager nothing gives the activation back when the box goes, and the
    // keyboard would be left with the screen's root.
    const QPointer<QWidget> owner = parentWidget() ? parentWidget()->window() : nullptr;
    QDialog::done(result);
    if (owner && owner->isVisible()) owner->activateWindow();
}

void TMessageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text_);
        event->accept();
        return;
    }
    // As in QMessageBox, an access key needs no Alt; the click shows as a short press.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        for (QAbstractButton* button : buttons_->buttons()) {
            const QKeySequence shortcut = button->shortcut();
            if (!shortcut.isEmpty() && shortcut[0].key() == event->key()) {
                button->animateClick();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}
