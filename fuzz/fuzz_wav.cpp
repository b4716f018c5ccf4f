// Arbitrary bytes as a wave file: the check reads nothing outside them, and
// what it accepts is the format it promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArrayView>

#include "wavfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const zembrel::WavCheck check =
        zembrel::checkWav(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!check.ok())
        return 0;

    const zembrel::WavFormat& format = check.format;
    const bool sampleSize = format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                            format.bitsPerSample == 24 || format.bitsPerSample == 32;
    if (format.channels < 1 || format.channels > 8 || !sampleSize || format.dataBytes > size)
        std::abort();
    return 0;
}
