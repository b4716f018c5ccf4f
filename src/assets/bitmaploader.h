#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace zembrel {

// Loads an asset bitmap. A relative name is looked up from the current
// directory, which is the asset folder. Throws Error, naming the file, when
// the file cannot be opened or read or is not a valid bitmap; the headers are
// checked before any pixel memory is taken.
QImage loadBitmap(const QString& fileName);
// The same for only a part of the picture, cut to the picture's bounds.
QImage loadBitmap(const QString& fileName, const QRect& part);

// Loads a picture of the asset folder drawn at twice the size, a PNG file,
// with a device pixel ratio of 2. It is held to the limits of the bitmaps:
// a regular file, read up to a cap, no larger than it may be shown; Error,
// naming the file, otherwise.
QImage loadDoubleSizePicture(const QString& fileName);

// Reads a picture in one of Qt's built-in formats, named by the file's
// suffix. Unlike QPixmap's loading, it does not ask every image plugin
// installed whether it knows the format, which loads each of them (and the
// SVG and JPEG libraries) at start. A null image when it cannot be read.
QImage readPicture(const QString& fileName);

} // namespace zembrel
