/*
 * Rewrites a line edit's text in place on each validation, keeping what fitField lets through.
 */
#include "prepasswordvalidator.h"

#include <QLineEdit>

#include "glyphset.h"

namespace zembrel {

PrePasswordValidator::PrePasswordValidator(QObject* parent,
                                           std::function<void(const QString& kept)> onRefused)
    : QValidator(parent), m_onRefused(std::move(onRefused))
{
}

void PrePasswordValidator::install(QLineEdit* field,
                                   std::function<void(const QString& kept)> onRefused)
{
    // The field is also the validator's parent, which deletes it; setValidator itself takes no
    // ownership.
    field->setValidator(new PrePasswordValidator(field, std::move(onRefused)));
    field->setMaxLength(prePasswordUnits);
}

QValidator::State PrePasswordValidator::validate(QString& input, int& pos) const
{
    // The cursor stays after what is left of the text before it, composed.
    const FittedField kept = fitField(input, pos);
    if (kept.text != input) {
        pos = kept.cursor;
        input = kept.text;
    }
    if (kept.refused && m_onRefused)
        m_onRefused(kept.text);
    // Invalid would make the line edit reject the whole edit, so the fitted text is accepted
    // instead.
    return Acceptable;
}

} // namespace zembrel
