#include "prepasswordvalidator.h"

#include "glyphset.h"

namespace zembrel {

PrePasswordValidator::PrePasswordValidator(QObject* parent, std::function<void()> onRefused)
    : QValidator(parent), m_onRefused(std::move(onRefused))
{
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
        m_onRefused();
    return Acceptable;
}

} // namespace zembrel
