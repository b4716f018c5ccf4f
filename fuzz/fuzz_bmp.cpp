// Arbitrary bytes as a bitmap file: the header check, then, for what it
// accepts, the decode the program does after it. The check must hold its
// promises: the accepted sizes are within bounds, so the decoder's
// allocation is bounded too (the run sets a malloc limit).

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QImage>

#include "bmpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const zembrel::BmpCheck check = zembrel::checkBmp(bytes);
    if (!check.ok())
        return 0;

    const zembrel::BmpHeader& header = check.header;
    if (header.width < 1 || header.height < 1 || header.width > zembrel::maxBmpSide ||
        header.height > zembrel::maxBmpSide ||
        qint64(header.width) * header.height > zembrel::maxBmpPixels || header.pixelOffset > size)
        std::abort();

    QImage image;
    if (image.loadFromData(bytes, "BMP"))
        (void)image.pixel(0, 0);
    return 0;
}
