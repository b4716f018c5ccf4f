#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace assetgen {

// A 24-bit Windows bitmap with a Windows 3 header, rows bottom-up, 96 DPI.
QByteArray bmp24(const QImage& image);

// PNG through Qt's writer: RGB888 images become 8-bit RGB, ARGB32 ones RGBA.
// Text keys and the colour space set on the image are written too.
QByteArray png(const QImage& image);

// A Windows icon with the one image, 32 bits per pixel.
QByteArray ico(const QImage& image);

// Writes bytes to a file, creating its folder; exits the program on failure.
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace assetgen
