#pragma once

#include <QString>

class QLineEdit;

namespace zembrel {

class FieldNote;

// What the pre-password field says when it refuses a character the reels
// have no picture for: under the field, where the eye is, for as long as a
// tooltip stays; and to assistive technology, which never sees a tooltip,
// with the field, for as long as it holds the text it kept.
class RefusedHint
{
public:
    explicit RefusedHint(QLineEdit* field);

    void operator()(const QString& kept) const;

private:
    QLineEdit* m_field;
    FieldNote* m_note; // the field's child
};

} // namespace zembrel
