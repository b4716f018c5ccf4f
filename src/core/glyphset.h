#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "geometry.h"

namespace zembrel {

// The characters a reel can show, each with a glyph picture in the asset
// folder: printable ASCII and Latin-1, the rest of the Western Windows code
// page (the euro sign, typographic quotes and dashes, ...), Latin
// Extended-A, Romanian's s and t with comma below, and the Greek and Cyrillic
// letters and signs. That covers what the common keyboard layouts of Europe
// type.
bool reelCanShow(char32_t code);

// Every code that has a glyph, in ascending order.
QList<qint32> glyphCodes();

// What the pre-password field keeps of a text typed or pasted into it,
// composed first (Unicode NFC): "e" and a combining acute accent are "é".
struct FieldText
{
    QString text;
    // Characters the reels cannot show were taken out: an emoji, a CJK
    // ideograph, half of a surrogate pair. Control characters and line
    // breaks are dropped without notice.
    bool refused = false;
};
FieldText fieldText(QStringView typed);

// The pre-password: at most one character for each reel, counted as the reels
// show them, after composing.
inline constexpr int prePasswordLength = reelCount;
// The field's own limit counts UTF-16 units before composing, so it is set
// this much wider and fitField() holds the pre-password to its length: a
// letter may come as its base and up to three accents (iota, diaeresis and
// acute for the one Greek letter "ΐ").
inline constexpr int prePasswordUnits = prePasswordLength * 4;

// The field's text after an edit, as fieldText() keeps it and cut to
// prePasswordLength characters, with the cursor (given after the edit, in the
// text as edited) moved to match. What overflows is what was written last,
// just before the cursor, as a field refuses what will not fit.
struct FittedField
{
    QString text;
    int cursor = 0;
    bool refused = false;
};
FittedField fitField(QStringView edited, int cursor);

} // namespace zembrel
