#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace zembrel {

// The pictures are checked at the edge and then decoded by Qt's own image
// reader. A relative name is looked up from the current directory, which is
// the asset folder; a name starting with ":" is a picture built into the
// program. Only a regular file is read, up to a cap, and a picture of the
// asset folder's catalogue may be no larger than largestPictureSize allows:
// its size is read from its header and compared before any pixel is decoded.
// A picture is taken whole or not at all: the bytes its headers promise (a
// bitmap's colour table and rows, a PNG file's chunks up to its end) must be
// there before Qt decodes it, so that no part of it is shown unset.

// The largest file taken for a picture of at most that size: room for any
// header and palette and four bytes a pixel, more than a bitmap or PNG file
// of that picture takes.
qint64 maxPictureFileBytes(QSize largest);

// Pictures outside the catalogue (those built into the program, the emblem
// drawn large among them) have no place that bounds them; these bound what
// is read of them and what Qt may take to decode one.
inline constexpr qint64 maxAnyPictureFileBytes = qint64(64) << 20;
inline constexpr int maxAnyPictureMegabytes = 128;

// Loads a Windows bitmap. Throws Error naming the file:
//   Cannot open file "<name>". <system reason, or what the file is>
//   Cannot read file "<name>". <system reason>
//   Bitmap image is not valid: "<name>" (<problem>)
// where the problem is "its header is damaged or cut short", "its colour
// table is damaged or cut short", "its pixel data is damaged or cut short", or
// a size beyond the picture's bounds.
QImage loadBitmap(const QString& fileName);

// Loads a picture of the asset folder drawn at twice the size, a PNG file,
// with a device pixel ratio of 2. Held to the same limits; the problem is
// reported as
//   Picture is not valid: "<name>" (<problem>)
QImage loadDoubleSizePicture(const QString& fileName);

// Loads a picture built into the program, ":/layout/" and the name, in the
// format its suffix names, through the same checks.
QImage loadLayoutPicture(const QString& file);

} // namespace zembrel
