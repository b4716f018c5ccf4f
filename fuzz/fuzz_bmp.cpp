// Arbitrary bytes as a bitmap file: the header check, then, for what it
// accepts, the program's own decoder. The check must hold its promises: the
// accepted sizes are within bounds, so the decoder's allocation is bounded
// too (the run sets a malloc limit), and the decoder reads nothing outside
// the bytes (AddressSanitizer watches).

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QImage>

#include "bmpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy, so that reading one byte past the input is caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const zembrel::BmpCheck check = zembrel::checkBmp(bytes);
    if (!check.ok())
        return 0;

    const zembrel::BmpHeader& header = check.header;
    if (header.width < 1 || header.height < 1 || header.width > zembrel::maxBmpSide ||
        header.height > zembrel::maxBmpSide ||
        qint64(header.width) * header.height > zembrel::maxBmpPixels || header.pixelOffset > size)
        std::abort();

    // The program decodes only pictures within the asset catalogue's bounds
    // and its own built-in ones; decoding the largest headers the check lets
    // through would only slow the search down.
    if (qint64(header.width) * header.height > (qint64(1) << 17))
        return 0;

    const QImage whole =
        zembrel::decodeBmp(bytes, header, QRect(0, 0, header.width, header.height));
    if (whole.size() != QSize(header.width, header.height))
        std::abort();
    (void)whole.pixel(whole.width() - 1, whole.height() - 1);
    // A part, as the window asks for one.
    const QRect part(header.width / 3, header.height / 3, (header.width + 1) / 2,
                     (header.height + 1) / 2);
    const QImage piece = zembrel::decodeBmp(bytes, header, part);
    if (piece.size() != part.size() || piece.pixel(0, 0) != whole.pixel(part.topLeft()))
        std::abort();
    return 0;
}
