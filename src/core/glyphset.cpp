#include "glyphset.h"

#include <algorithm>

#include <QChar>

namespace zembrel {

namespace {

// The Western Windows code page beyond Latin-1, at 0x80 to 0x9f.
constexpr char16_t windows1252Extras[] = {
    u'\u20ac', u'\u201a', u'\u0192', u'\u201e', u'\u2026', u'\u2020', u'\u2021',
    u'\u02c6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u017d', u'\u2018',
    u'\u2019', u'\u201c', u'\u201d', u'\u2022', u'\u2013', u'\u2014', u'\u02dc',
    u'\u2122', u'\u0161', u'\u203a', u'\u0153', u'\u017e', u'\u0178',
};

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7f && code <= 0x9f) || code == 0x2028 || code == 0x2029;
}

// A letter or sign of the block, not an unassigned point or a combining mark,
// which has nothing of its own to show on a reel.
bool isShownLetterOrSign(char32_t code)
{
    switch (QChar::category(code)) {
    case QChar::Other_NotAssigned:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return false;
    default:
        return true;
    }
}

} // namespace

bool reelCanShow(char32_t code)
{
    if ((code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff))
        return true;
    if (code >= 0x100 && code <= 0x17f) // Latin Extended-A
        return true;
    if (code >= 0x218 && code <= 0x21b) // Romanian s and t with comma below
        return true;
    if ((code >= 0x370 && code <= 0x3ff) || (code >= 0x400 && code <= 0x4ff)) // Greek, Cyrillic
        return isShownLetterOrSign(code);
    for (char16_t extra : windows1252Extras) {
        if (code == extra)
            return true;
    }
    return false;
}

QList<qint32> glyphCodes()
{
    QList<qint32> codes;
    for (char32_t code = 0; code <= 0xffff; ++code) {
        if (reelCanShow(code))
            codes.append(qint32(code));
    }
    return codes;
}

FieldText fieldText(QStringView input)
{
    // A letter and its accent written apart, as some systems paste them, are
    // one character: the one the reels show.
    const QString typed = input.toString().normalized(QString::NormalizationForm_C);
    FieldText kept;
    kept.text.reserve(typed.size());
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        char32_t code = c.unicode();
        qsizetype units = 1;
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, typed[i + 1]);
            units = 2;
        }
        if (reelCanShow(code))
            kept.text.append(c);
        else if (!isControl(code))
            kept.refused = true;
        i += units - 1;
    }
    return kept;
}

FittedField fitField(QStringView edited, int cursor)
{
    cursor = std::clamp(cursor, 0, int(edited.size()));
    FieldText kept = fieldText(edited);
    FittedField fitted{std::move(kept.text), int(fieldText(edited.left(cursor)).text.size()),
                       kept.refused};
    fitted.cursor = std::min(fitted.cursor, int(fitted.text.size()));
    const int over = int(fitted.text.size()) - prePasswordLength;
    if (over > 0) {
        const int from = std::max(0, fitted.cursor - over);
        fitted.text.remove(from, fitted.cursor - from);
        fitted.cursor = from;
        fitted.text.truncate(prePasswordLength);
    }
    return fitted;
}

} // namespace zembrel
