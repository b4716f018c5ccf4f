#include "scoring.h"

#include "error.h"

namespace zembrel {

namespace {

constexpr qsizetype scoredPositions = 10;

bool isSpecial(char16_t code)
{
    // "/" (47), ":" (58), "@" (64), "[" (91) and "`" (96) fall in the gaps and score nothing.
    return (code >= 33 && code <= 46) || (code >= 59 && code <= 63) || (code >= 92 && code <= 95);
}

} // namespace

QList<LabelUpdate> Scores(const QString& MyString, qint32& Score)
{
    // Both callers pass exactly ten characters; a shorter text is refused before
    // any label or Score changes, so a half-scored password is never shown.
    if (MyString.size() < scoredPositions)
        throw Error(QStringLiteral("Range check error"));

    qint32 scorespl = 0;
    qint32 scoren = 0;
    qint32 scoreup = 0;
    qint32 scorelow = 0;
    QList<LabelUpdate> updates;
    updates.reserve(scoredPositions + 1);
    for (qsizetype i = 0; i < scoredPositions; ++i) {
        const char16_t l = MyString[i].unicode();
        if (isSpecial(l)) {
            scorespl += 100;
            updates.append({ScoreLabel::Label13, scorespl});
        } else if (l >= u'1' && l <= u'9') { // "0" scores nothing
            scoren += 90;
            updates.append({ScoreLabel::Label11, scoren});
        } else if (l >= u'A' && l <= u'Z') {
            scoreup += 55;
            updates.append({ScoreLabel::Label9, scoreup});
        } else if (l >= u'a' && l <= u'z') {
            scorelow += 55;
            updates.append({ScoreLabel::Label7, scorelow});
        }
    }
    Score = Score + scorespl + scoren + scoreup + scorelow;
    updates.append({ScoreLabel::lblscore, Score});
    return updates;
}

} // namespace zembrel
