#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace zembrel {

// A note added to a field's accessible description, where a screen reader
// reads it, for as long as the field holds the text the note is about. The
// field's own description comes back with the next change to another text.
class FieldNote : public QObject
{
    Q_OBJECT

public:
    // Made a child of field; the field's description as it is now is its own.
    explicit FieldNote(QLineEdit* field);

    // Adds note, about the field's text once it is heldText.
    void show(const QString& note, const QString& heldText);

private:
    void textChanged(const QString& text);

    QLineEdit* m_field;
    QString m_plain;
    QString m_heldText;
    bool m_shown = false;
};

} // namespace zembrel
