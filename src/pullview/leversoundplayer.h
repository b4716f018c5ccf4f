#pragma once

#include <QObject>
#include <QString>

#include "soundplayer.h"

namespace zembrel {

// The second, independent way to play a sound, for the lever: it plays the
// file when it is there and a playable wave, says nothing otherwise, and does
// not interrupt the media player.
class LeverSoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit LeverSoundPlayer(QObject* parent = nullptr);
    ~LeverSoundPlayer() override;

    // True when the file was there and has started.
    bool playIfPresent(const QString& fileName);

private:
    SoundPlayer m_player;
};

} // namespace zembrel
