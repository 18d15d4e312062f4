#pragma once
// The edit field as assistive tools see it: an editable text on one line, as the platform's line
// edit shows itself, read and changed through the field's text model. Offsets are those of
// TLineText; an end offset of -1 is the end of the text.

#include <QAccessibleWidget>

class TEdit;
class TLineText;

// Role EditableText, the whole text as its Value. Caret, selection and the characters' places
// are the field's own; text and its boundaries (character, word, sentence) are read from the
// characters around the offset asked about, so a text of ten million characters costs a reader
// no more than a short one, but for what it asks to be given. Every edit, also setting the Value,
// is one undo step of the field, made through TEdit::Change, which tells assistive tools of it.
class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
  public:
    explicit TEditAccessible(TEdit* edit);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    using BoundaryQuery = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType,
                                                                int*, int*) const;
    enum class Looks { Back, At, Forward };
    QString NearOffset(BoundaryQuery query, Looks looks, int offset,
                       QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const;
    TEdit* Edit() const;
    const TLineText& Line() const;
};

// For QAccessible::installFactory: the interface of a TEdit, none for anything else.
QAccessibleInterface* EditAccessibleFactory(const QString& className, QObject* object);
