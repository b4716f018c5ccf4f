/*
 * Keeps reels numbered from 1 in an array that starts at 0, sets their places and finds the one
 * under a click.
 */
#include "reelmodel.h"

#include <QtGlobal>

namespace zembrel {

Reel& ReelTable::operator[](int reel)
{
    Q_ASSERT(reel >= 1 && reel <= reelCount);
    return m_reels[reel - 1];
}

const Reel& ReelTable::operator[](int reel) const
{
    Q_ASSERT(reel >= 1 && reel <= reelCount);
    return m_reels[reel - 1];
}

QString ReelTable::text() const
{
    QString text;
    // A reel still at 0 adds a null character, so the text is reelCount long even then.
    for (const Reel& reel : m_reels)
        text.append(QChar(char16_t(reel.value)));
    return text;
}

void initReelTable(ReelTable& spreel)
{
    int offset = 0;
    for (int i = 1; i <= reelCount; ++i) {
        spreel[i] = Reel{toprow + offset, topcol, 0};
        offset += reelPitch;
    }
}

int reelAt(const ReelTable& spreel, int clientX)
{
    for (int i = 1; i <= reelCount; ++i) {
        // Searching upwards gives a shared edge to the left reel.
        if (spreel[i].x <= clientX && clientX <= spreel[i].x + reelPitch)
            return i;
    }
    return 0;
}

} // namespace zembrel
