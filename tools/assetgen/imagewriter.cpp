/*
 * Turns images into file bytes in memory and puts bytes on disk as a separate step. Bitmaps are
 * assembled by hand, headers first and then padded rows, while PNG and icon data come from Qt's
 * writer through one shared helper. Encoding and disk errors end the program with status 1, so
 * callers get no error to check.
 */
#include "imagewriter.h"

#include <cstdio>
#include <cstdlib>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include "littleendian.h"

using zembrel::putU16;
using zembrel::putU32;

namespace assetgen {

namespace {

// std::exit does not unwind the stack, so destructors of the callers' local objects do not run.
[[noreturn]] void die(const QString& message)
{
    std::fprintf(stderr, "zembrel-assetgen: %s\n", qPrintable(message));
    std::exit(1);
}

} // namespace

namespace {

// The file and Windows 3 info headers.
QByteArray bmpHeaders(int width, int height, quint16 bitCount, quint32 pixelBytes)
{
    // 14 bytes of file header and 40 of info header; the sum, 54, is also the offset at which the
    // pixels start.
    constexpr quint32 headersSize = 14 + 40;
    constexpr quint32 pixelsPerMetre = 3780; // 96 DPI

    QByteArray bytes;
    bytes.reserve(int(headersSize + pixelBytes));
    bytes.append("BM");
    putU32(bytes, headersSize + pixelBytes);
    putU32(bytes, 0);
    putU32(bytes, headersSize);
    putU32(bytes, 40);
    putU32(bytes, quint32(width));
    // A positive height declares the rows bottom-up, which the loop in bmp24 must match.
    putU32(bytes, quint32(height));
    putU16(bytes, 1);
    putU16(bytes, bitCount);
    putU32(bytes, 0);
    putU32(bytes, pixelBytes);
    putU32(bytes, pixelsPerMetre);
    putU32(bytes, pixelsPerMetre);
    putU32(bytes, 0);
    putU32(bytes, 0);
    return bytes;
}

} // namespace

QByteArray bmp24(const QImage& image)
{
    // The rows are read as QRgb below, which needs 32-bit pixels whatever format comes in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 17 takes 51 bytes, so the stride
    // is 52 with one zero byte added.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray bytes = bmpHeaders(width, height, 24, quint32(stride) * quint32(height));

    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            bytes.append(char(qBlue(line[x])));
            bytes.append(char(qGreen(line[x])));
            bytes.append(char(qRed(line[x])));
        }
        bytes.append(QByteArray(stride - width * 3, '\0'));
    }
    return bytes;
}

namespace {
QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        die(QStringLiteral("cannot encode %1: %2")
                .arg(QLatin1String(format), writer.errorString()));
    return bytes;
}
} // namespace

QByteArray png(const QImage& image)
{
    return encode(image, "png");
}

QByteArray ico(const QImage& image)
{
    // Converting first gives the writer an alpha channel; opaque images get full alpha.
    return encode(image.convertToFormat(QImage::Format_ARGB32), "ico");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        die(QStringLiteral("cannot create the folder of %1").arg(path));
    QFile file(path);
    // A short write counts as a failure too, not only an error result.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        die(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace assetgen
