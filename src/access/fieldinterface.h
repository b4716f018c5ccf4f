/*
 * Exposes a QLineEdit through Qt's text and editable text interfaces. The widget is the only
 * store: nothing is cached here, so each query reads the field as it is at that moment. The three
 * editing calls and setText for the value each pass a complete new text to changeText, the one
 * place that sets it. Cursor and selection calls alter no text and go straight to the field.
 */
#pragma once

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

#include "inputgate.h"

namespace zembrel {

// The text field of a window with an input gate. Assistive technology reads
// it as Qt's own field, but what it writes passes the gate, and is made what
// the field would keep (its filter and its length) before it is set: the
// field then changes once, and the change it tells is the one it holds.
class FieldInterface : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit FieldInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The casts matter: each base sits at its own address inside the object, and a void
        // pointer no longer knows which base it points to.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (!InputGate::admits(field()))
            return;
        if (t == QAccessible::Value)
            changeText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field()->isReadOnly();
        state.editable = !field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QStringList actionNames() const override
    {
        if (!InputGate::admits(field()))
            return {};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (InputGate::admits(field()))
            QAccessibleWidget::doAction(name);
    }

    // Reading.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = *start + field()->selectionLength();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // A line edit has one selection at most, so adding one replaces what was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // Callers give an end that is not included, while the field wants a length: 2 to 5 selects
        // 3 characters.
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return field()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // The field's caret tells where the text begins; its characters
        // follow one another from there.
        const QFontMetrics metrics(field()->font());
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Works back from the caret to the left edge of the first character. With characters 8
        // pixels wide, the cursor at 3 and the caret at x = 30, the origin is 30 - 24 = 6, and the
        // character at offset 1 starts at 14. In a scrolled field the origin can be negative.
        const int origin =
            caret.x() - metrics.horizontalAdvance(text.left(field()->cursorPosition()));
        const QRect box(origin + metrics.horizontalAdvance(text.left(offset)), caret.y(),
                        metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
        return QRect(field()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        // The field scrolls to keep its cursor visible. Going to the end first and the start last
        // means the start is in view even when the whole range doesn't fit; the cursor stays
        // there.
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    // Writing, through the gate.
    void deleteText(int start, int end) override
    {
        // text() returns a copy, so the field is untouched until changeText accepts the result:
        // removing 1 to 3 from "abcd" proposes "ad".
        changeText(field()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override
    {
        changeText(field()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override
    {
        changeText(field()->text().replace(start, end - start, text));
    }

private:
    void changeText(QString text)
    {
        QLineEdit* edit = field();
        if (!InputGate::admits(edit) || edit->isReadOnly())
            return;
        // The validator takes a cursor position by reference and may move it, so it needs a valid
        // one; the result isn't used.
        int cursor = int(text.size());
        if (const QValidator* filter = edit->validator()) {
            // validate may rewrite the text in place, which is how a filter drops characters. Only
            // Invalid refuses the change; an Intermediate text is accepted.
            if (filter->validate(text, cursor) == QValidator::Invalid)
                return;
        }
        // Cut after filtering, so that dropped characters don't count towards the length. With a
        // limit of 5 and a filter that removes dashes, "a-b-c-d" becomes "abcd" and fits; cut
        // first, it would end as "abc".
        if (text.size() > edit->maxLength())
            text.truncate(edit->maxLength());
        // Setting an equal text would still move the cursor to the end and clear the undo history,
        // so it is skipped.
        if (text != edit->text())
            edit->setText(text);
    }
};

} // namespace zembrel
