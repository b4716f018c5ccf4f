/*
 * Shows one translated hint twice: as a tooltip below the field and through the note, with the
 * kept text.
 */
#include "refusedhint.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolTip>

#include "fieldnote.h"
#include "firstwindow.h"

namespace zembrel {

// Copies share this note, which the field owns as its parent.
RefusedHint::RefusedHint(QLineEdit* field) : m_field(field), m_note(new FieldNote(field)) {}

void RefusedHint::operator()(const QString& kept) const
{
    const QString hint =
        QCoreApplication::translate("TForm1", "The reels have no picture for that character.");
    showKeepingKeyboard([&] {
        QToolTip::showText(m_field->mapToGlobal(QPoint(0, m_field->height())), hint, m_field);
    });
    m_note->show(hint, kept);
}

} // namespace zembrel
