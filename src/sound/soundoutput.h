#pragma once

#include <memory>

#include <QString>

namespace zembrel {

// A sound opened on the machine's sound output.
class Sound
{
public:
    virtual ~Sound() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
};

// The machine's sound output: Qt Multimedia on Linux, Windows' own wave output
// on Windows.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Opens an absolute wave file that has been checked already; null when
    // the machine has no sound device to play it on.
    virtual std::unique_ptr<Sound> open(const QString& fileName) = 0;

    // True once after open() found the machine's sound output lost while the
    // program ran (the sound server went away and cannot be reached again),
    // so that the user is told once, not at every sound; false otherwise.
    virtual bool lostSinceAsked() { return false; }
};

// What the user is told when the sound output is lost.
inline constexpr const char* lostSoundMessage =
    "The connection to the sound server was lost: the sounds are silent until it "
    "is back, or until Zembrel is started again.";

// The platform's sound output, made at the first call.
SoundOutput& soundOutput();

} // namespace zembrel
