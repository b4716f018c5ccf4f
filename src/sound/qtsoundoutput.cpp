#include "soundoutput.h"

#include <algorithm>
#include <chrono>

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "wavfile.h"

namespace zembrel {

namespace {

using namespace std::chrono_literals;

// Qt's sound server connection, once lost (the server restarted, or crashed
// and was started again), is made again three seconds later; a stream asked
// for before then ends as soon as it starts. A sound cut off that way is
// started again until the connection is back, for as long as this after it
// was asked for.
constexpr auto retryFor = 6s;
constexpr auto retryEvery = 250ms;

class EffectSound : public Sound
{
public:
    EffectSound(const QString& fileName, std::chrono::milliseconds length) : m_length(length)
    {
        m_effect.setSource(QUrl::fromLocalFile(fileName));
        m_retry.setSingleShot(true);
        m_retry.setInterval(retryEvery);
        QObject::connect(&m_retry, &QTimer::timeout, &m_effect, [this] {
            m_started.start();
            m_effect.play();
        });
        m_ending = QObject::connect(&m_effect, &QSoundEffect::playingChanged, &m_effect, [this] {
            if (!m_effect.isPlaying())
                ended();
        });
    }

    // The effect says it has stopped as it goes.
    ~EffectSound() override { QObject::disconnect(m_ending); }

    void play() override
    {
        m_asked.start();
        m_started.start();
        m_retry.stop();
        m_effect.play();
    }

    void stop() override
    {
        m_asked.invalidate();
        m_retry.stop();
        m_effect.stop();
    }

private:
    // A sound that ends well before its length, unasked, was cut off.
    void ended()
    {
        if (!m_asked.isValid() || m_started.elapsed() + 100 >= m_length.count())
            return;
        if (m_asked.elapsed() < std::chrono::milliseconds(retryFor).count())
            m_retry.start();
    }

    std::chrono::milliseconds m_length;
    QTimer m_retry;
    QSoundEffect m_effect;
    QMetaObject::Connection m_ending;
    QElapsedTimer m_asked;   // since play() was called; invalid once stopped
    QElapsedTimer m_started; // since the last start
};

// Plays sounds through Qt Multimedia's sound effects, each on a stream of its
// own, which the sound server mixes.
class QtSoundOutput : public SoundOutput
{
public:
    std::unique_ptr<Sound> open(const QString& fileName) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return nullptr;
        const WavFormat format = readWavFile(fileName);
        const qint64 bytesPerSecond =
            qint64(format.sampleRate) * format.channels * ((format.bitsPerSample + 7) / 8);
        return std::make_unique<EffectSound>(
            fileName, std::chrono::milliseconds(qint64(format.dataBytes) * 1000 /
                                                std::max<qint64>(bytesPerSecond, 1)));
    }
};

} // namespace

SoundOutput& soundOutput()
{
    static QtSoundOutput output;
    return output;
}

} // namespace zembrel
