#pragma once

#include <memory>

#include <QString>
#include <QtPlugin>

namespace zembrel {

// A sound opened on the machine's sound output.
class Sound
{
public:
    virtual ~Sound() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The machine's sound output. It lives in a plugin of its own, so that Qt
// Multimedia and the sound system's libraries load with the first sound rather
// than slowing the program's start.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Opens an absolute wave file that has been checked already; null when
    // the machine has no sound device to play it on.
    virtual std::unique_ptr<Sound> open(const QString& fileName) = 0;
};

} // namespace zembrel

#define ZEMBREL_SOUND_OUTPUT_IID "org.zembrel.Zembrel.SoundOutput/1"
Q_DECLARE_INTERFACE(zembrel::SoundOutput, ZEMBREL_SOUND_OUTPUT_IID)
