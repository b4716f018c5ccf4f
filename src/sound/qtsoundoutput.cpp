#include "soundoutput.h"

#include <QAudioDevice>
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

// Plays sounds through Qt Multimedia's sound effects, each on a stream of its
// own, which the sound server mixes.
class QtSoundOutput : public SoundOutput
{
public:
    std::unique_ptr<Sound> open(const QString& fileName) override
    {
        if (QMediaDevices::audioOutputs().isEmpty())
            return nullptr;
        return std::make_unique<EffectSound>(fileName);
    }
};

} // namespace

SoundOutput& soundOutput()
{
    static QtSoundOutput output;
    return output;
}

} // namespace zembrel
