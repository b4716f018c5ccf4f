#pragma once

#include <functional>

#include <QValidator>

class QLineEdit;

namespace zembrel {

// Keeps the pre-password field to what the reels can show, whether the text
// is typed, pasted or dropped. The text is composed first: a base letter and
// an accent become the one accented letter the reels show. Control characters
// and line breaks are taken out silently, characters without a glyph (an
// emoji, a CJK ideograph) are taken out and reported through onRefused, with
// the text the field keeps, so the window can say why. It holds the text to
// prePasswordLength characters as composed.
class PrePasswordValidator : public QValidator
{
    Q_OBJECT

public:
    PrePasswordValidator(QObject* parent, std::function<void(const QString& kept)> onRefused);

    // Sets a validator on the field and widens the field's own limit, which
    // counts UTF-16 units before composing, to prePasswordUnits.
    static void install(QLineEdit* field, std::function<void(const QString& kept)> onRefused);

    State validate(QString& input, int& pos) const override;

private:
    std::function<void(const QString& kept)> m_onRefused;
};

} // namespace zembrel
