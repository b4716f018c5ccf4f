#include "soundplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include "error.h"
#include "soundoutput.h"
#include "wavfile.h"

namespace zembrel {

namespace {

SoundOutput* loadSoundOutput()
{
    // Beside the program in the build tree and on Windows; in the installed
    // tree, in its folder of the library folder beside bin.
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList problems;
    for (const QString& dir :
         {programDir.path(),
          programDir.filePath(QStringLiteral("../" ZEMBREL_PLUGIN_INSTALL_DIR))}) {
        QPluginLoader loader(QDir(dir).filePath(QStringLiteral("zembrel_sound")));
        if (auto* output = qobject_cast<SoundOutput*>(loader.instance()))
            return output;
        problems.append(loader.errorString());
    }
    qWarning("Zembrel plays no sound: %s", qPrintable(problems.join(QLatin1String("; "))));
    return nullptr;
}

} // namespace

SoundOutput* soundOutput()
{
    static SoundOutput* const output = loadSoundOutput();
    return output;
}

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::open()
{
    close();
    readWavFile(m_fileName);
    m_openedFile = m_fileName;
    // Without a sound device there is nothing to play on; the sound is open
    // all the same, and plays silently.
    if (SoundOutput* output = soundOutput())
        m_sound = output->open(QFileInfo(m_fileName).absoluteFilePath());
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

BackgroundSound::BackgroundSound(QObject* parent) : QObject(parent) {}

BackgroundSound::~BackgroundSound() = default;

bool BackgroundSound::playIfPresent(const QString& fileName)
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
