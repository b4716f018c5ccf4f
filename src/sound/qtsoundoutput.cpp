#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

#include "soundoutput.h"

namespace {

class EffectSound : public zembrel::Sound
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

} // namespace

// Plays sounds through Qt Multimedia's sound effects.
class QtSoundOutput : public QObject, public zembrel::SoundOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZEMBREL_SOUND_OUTPUT_IID)
    Q_INTERFACES(zembrel::SoundOutput)

public:
    std::unique_ptr<zembrel::Sound> open(const QString& fileName) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return nullptr;
        return std::make_unique<EffectSound>(fileName);
    }
};

#include "qtsoundoutput.moc"
