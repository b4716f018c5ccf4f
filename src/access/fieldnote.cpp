#include "fieldnote.h"

#include <QAccessible>
#include <QLineEdit>

namespace zembrel {

FieldNote::FieldNote(QLineEdit* field)
    : QObject(field), m_field(field), m_plain(field->accessibleDescription())
{
    connect(field, &QLineEdit::textChanged, this, &FieldNote::textChanged);
}

void FieldNote::show(const QString& note, const QString& heldText)
{
    m_heldText = heldText;
    m_shown = true;
    QString noted = m_plain;
    if (!noted.isEmpty() && !noted.back().isPunct())
        noted += u'.';
    noted = noted.isEmpty() ? note : noted + u' ' + note;
    if (m_field->accessibleDescription() == noted) {
        // Told again: the same character can be refused twice in a row.
        QAccessibleEvent event(m_field, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        m_field->setAccessibleDescription(noted);
    }
}

void FieldNote::textChanged(const QString& text)
{
    // The change the note is about keeps it: a pasted text that lost a
    // character still holds what was kept of it.
    if (!m_shown || text == m_heldText)
        return;
    m_shown = false;
    m_field->setAccessibleDescription(m_plain);
}

} // namespace zembrel
