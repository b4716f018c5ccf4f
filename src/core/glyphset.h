#pragma once

#include <QList>
#include <QString>
#include <QStringView>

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

} // namespace zembrel
