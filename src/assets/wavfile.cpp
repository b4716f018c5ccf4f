/*
 * Walks the chunks of a wave held in memory and gives back either the sound's format and position
 * or the first problem met. readWavFile fetches the bytes, passes them to checkWav and turns a
 * problem into a thrown Error. The walk ends at the first data chunk, so whatever follows it is
 * not looked at.
 */
#include "wavfile.h"

#include "assetfile.h"
#include "littleendian.h"

namespace zembrel {

namespace {

WavCheck fail(const char* problem)
{
    return WavCheck{{}, QString::fromLatin1(problem)};
}

} // namespace

WavCheck checkWav(QByteArrayView bytes)
{
    if (bytes.size() < 12 || bytes.first(4) != "RIFF" || bytes.sliced(8, 4) != "WAVE")
        return fail("not a RIFF wave file");

    WavFormat format;
    bool haveFormat = false;
    qsizetype at = 12;
    // Fewer than eight bytes left cannot hold a chunk's id and size, so they end the walk without
    // an error.
    while (at + 8 <= bytes.size()) {
        const QByteArrayView id = bytes.sliced(at, 4);
        const quint32 size = u32At(bytes, at + 4);
        const qsizetype body = at + 8;
        // The loop condition keeps body within the bytes, so the subtraction is never negative.
        // Once this passes, the format fields below can be read after checking size alone.
        if (size > quint64(bytes.size() - body))
            return fail(id == "data" ? "the sound data is cut short" : "a chunk runs past the end");

        if (id == "fmt ") {
            if (size < 16)
                return fail("the format chunk is too short");
            const quint16 tag = u16At(bytes, body);
            format.channels = u16At(bytes, body + 2);
            format.sampleRate = u32At(bytes, body + 4);
            const quint16 blockAlign = u16At(bytes, body + 12);
            format.bitsPerSample = u16At(bytes, body + 14);
            constexpr quint16 pcm = 1, extensible = 0xFFFE;
            if (tag != pcm && tag != extensible)
                return fail("the sound is compressed");
            if (format.channels < 1 || format.channels > 8)
                return fail("unsupported number of channels");
            if (format.sampleRate < minSampleRate || format.sampleRate > maxSampleRate)
                return fail("unsupported sample rate");
            if (format.bitsPerSample != 8 && format.bitsPerSample != 16 &&
                format.bitsPerSample != 24 && format.bitsPerSample != 32)
                return fail("unsupported sample size");
            // Two channels of 16 bits need a block of 2 * 16 / 8 = 4 bytes.
            if (blockAlign != format.channels * format.bitsPerSample / 8)
                return fail("the block size does not match the format");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return fail("the sound data comes before its format");
            format.dataBytes = size;
            format.dataOffset = quint32(body);
            return WavCheck{format, {}};
        }
        // A body at 20 with size 17 puts the next chunk at 38.
        at = body + qsizetype(size) + (size & 1); // chunks are padded to even lengths
    }
    return fail(haveFormat ? "there is no sound data" : "there is no format chunk");
}

WavFormat readWavFile(const QString& fileName)
{
    const QByteArray bytes = readAssetFile(fileName, maxWavFileBytes, AssetKind::Sound);
    const WavCheck check = checkWav(bytes);
    if (!check.ok())
        throw invalidAsset(AssetKind::Sound, fileName, check.problem);
    return check.format;
}

} // namespace zembrel
