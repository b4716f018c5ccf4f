#include "soundplayer.h"

#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "error.h"
#include "wavfile.h"

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent)
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::open()
{
    close();
    zembrel::readWavFile(m_fileName);
    m_openedFile = m_fileName;
    // Without a sound device there is nothing to play on; the sound is open
    // all the same, and plays silently.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(QFileInfo(m_fileName).absoluteFilePath()));
}

void SoundPlayer::play()
{
    if (m_effect)
        m_effect->play();
}

void SoundPlayer::close()
{
    if (m_effect)
        m_effect->stop();
    m_effect.reset();
    m_openedFile.clear();
}

BackgroundSound::BackgroundSound(QObject* parent)
    : QObject(parent)
{
}

BackgroundSound::~BackgroundSound() = default;

bool BackgroundSound::playIfPresent(const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    m_player.setFileName(fileName);
    try {
        m_player.open();
    } catch (const zembrel::Error&) {
        // Like the system's own asynchronous player: a sound that cannot be
        // played is simply not heard.
        return false;
    }
    m_player.play();
    return true;
}
