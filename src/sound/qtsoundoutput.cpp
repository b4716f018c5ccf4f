#include "soundoutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace zembrel {

namespace {

class EffectSound : public Sound
{
public:
    explicit EffectSound(const QString& fileName)
    {
        m_effect.setSource(QUrl::fromLocalFile(fileName));
    }

    void play() override { m_effect.play(); }
    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
};

// Whether Qt's connection to the sound server is up. Once the server has gone
// away, Qt connects again only once, three seconds later: a server back after
// that is never reached again in this run, and a sound effect then plays
// nothing, without a word. A sink started on a little silence fails at once
// while the connection is down.
bool serverReachable()
{
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSink sink(QMediaDevices::defaultAudioOutput(), format);
    QBuffer silence;
    silence.setData(QByteArray(160, '\0'));
    silence.open(QIODevice::ReadOnly);
    sink.start(&silence);
    const bool reachable = sink.error() == QAudio::NoError;
    sink.stop();
    return reachable;
}

// Plays sounds through Qt Multimedia's sound effects, each on a stream of its
// own, which the sound server mixes.
class QtSoundOutput : public SoundOutput
{
public:
    std::unique_ptr<Sound> open(const QString& fileName) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return nullptr;
        if (!serverReachable()) {
            m_lost = true;
            return nullptr;
        }
        m_lost = false;
        m_told = false;
        return std::make_unique<EffectSound>(fileName);
    }

    bool lostSinceAsked() override
    {
        if (!m_lost || m_told)
            return false;
        m_told = true;
        return true;
    }

private:
    bool m_lost = false; // the last open found the sound server gone
    bool m_told = false; // and that has been asked for since it went
};

} // namespace

SoundOutput& soundOutput()
{
    static QtSoundOutput output;
    return output;
}

} // namespace zembrel
