// Arbitrary UTF-16, lone surrogates included, as a pre-password: the
// dictionary check and the scores. Fewer than ten characters make Scores
// throw the program's range check error, which the window shows; that is
// expected, any other outcome that breaks their promises is not.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QList>
#include <QString>

#include "dictionary.h"
#include "error.h"
#include "scoring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    std::memcpy(text.data(), data, size / 2 * 2);

    qint32 Score = 7;
    const int found = zembrel::DictionaryCheck(text, Score);
    if (found != 0 && found != 1)
        std::abort();
    if (Score != (found ? 0 : 7))
        std::abort();

    const qint32 before = Score;
    try {
        const QList<zembrel::LabelUpdate> updates = zembrel::Scores(text, Score);
        if (text.size() < 10 || updates.isEmpty() ||
            updates.last() != zembrel::LabelUpdate{zembrel::ScoreLabel::lblscore, Score} ||
            Score < before)
            std::abort();
    } catch (const zembrel::Error&) {
        if (text.size() >= 10 || Score != before)
            std::abort();
    }
    return 0;
}
