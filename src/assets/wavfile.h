#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zembrel {

// What a wave file's chunks say about its sound, once they hold together.
struct WavFormat
{
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    quint32 dataBytes = 0;
    quint32 dataOffset = 0; // where the sound data starts in the file
};

struct WavCheck
{
    WavFormat format;
    QString problem; // empty when the bytes are a playable PCM wave

    bool ok() const { return problem.isEmpty(); }
};

// Larger than any sound this program plays by far; a bigger file is damaged.
inline constexpr qint64 maxWavFileBytes = qint64(64) << 20;
// The sample rates a sound may have, both included.
inline constexpr quint32 minSampleRate = 1000;
inline constexpr quint32 maxSampleRate = 384000;

// Checks the RIFF container, the format chunk (uncompressed PCM of 8 to 32
// bits, 1 to 8 channels) and that the sound data lies within the bytes.
// Reads nothing beyond the bytes given.
WavCheck checkWav(QByteArrayView bytes);

// Reads a wave file and checks it. Throws Error naming the file when it cannot
// be opened or read, or when it is not a playable wave:
//   Sound file is not valid: "<name>" (<problem>)
WavFormat readWavFile(const QString& fileName);

} // namespace zembrel
