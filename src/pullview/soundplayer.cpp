#include "soundplayer.h"

#include <QFileInfo>

#include "error.h"
#include "soundoutput.h"
#include "wavfile.h"

namespace zembrel {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::open()
{
    close();
    readWavFile(m_fileName);
    m_openedFile = m_fileName;
    // Without a sound device there is nothing to play on; the sound is open
    // all the same, and plays silently.
    m_sound = soundOutput().open(QFileInfo(m_fileName).absoluteFilePath());
    // A sound output lost while the program runs is said once, as a device
    // that cannot open a sound; the sound stays open, silent.
    if (!m_sound && m_tellsLoss && soundOutput().lostSinceAsked())
        throw Error(QString::fromLatin1(lostSoundMessage));
}

void SoundPlayer::play()
{
    if (m_sound)
        m_sound->play();
}

void SoundPlayer::close()
{
    if (m_sound)
        m_sound->stop();
    m_sound.reset();
    m_openedFile.clear();
}

} // namespace zembrel
