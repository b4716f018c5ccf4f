#include "leversoundplayer.h"

#include <QFileInfo>

#include "error.h"

namespace zembrel {

LeverSoundPlayer::LeverSoundPlayer(QObject* parent) : QObject(parent)
{
    // The lever's sound is never reported; the media player tells of a lost output.
    m_player.setTellsLoss(false);
}

LeverSoundPlayer::~LeverSoundPlayer() = default;

bool LeverSoundPlayer::playIfPresent(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    m_player.setFileName(fileName);
    try {
        m_player.open();
    } catch (const Error&) {
        // Like the system's own asynchronous player: a sound that cannot be
        // played is simply not heard.
        return false;
    }
    m_player.play();
    return true;
}

} // namespace zembrel
