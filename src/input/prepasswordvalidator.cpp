#include "prepasswordvalidator.h"

#include <algorithm>

#include "glyphset.h"

namespace zembrel {

PrePasswordValidator::PrePasswordValidator(QObject* parent,
                                           std::function<void(const QString& kept)> onRefused)
    : QValidator(parent), m_onRefused(std::move(onRefused))
{
}

QValidator::State PrePasswordValidator::validate(QString& input, int& pos) const
{
    const FieldText kept = fieldText(input);
    if (kept.text != input) {
        // The cursor stays after what is left of the text before it, composed.
        pos = std::min(int(fieldText(QStringView(input).left(pos)).text.size()),
                       int(kept.text.size()));
        input = kept.text;
    }
    if (kept.refused && m_onRefused)
        m_onRefused(kept.text);
    return Acceptable;
}

} // namespace zembrel
