#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "assetcatalogue.h"

namespace zembrel {

// The pictures are checked at the edge and then decoded by Qt's own image
// reader. Only a regular file is read, up to a cap, and a picture may be no
// larger than its asset's largest size: its size is read from its header and
// compared before any pixel is decoded. A picture is taken whole or not at
// all: the bytes its headers promise (a bitmap's colour table and rows, a PNG
// file's chunks up to its end) must be there before Qt decodes it, so that no
// part of it is shown unset.

// A decoded picture takes at most four bytes a pixel, whatever its depth; so
// may its file, besides room for any header and palette.
inline constexpr qint64 maxBytesPerPixel = 4;
inline constexpr qint64 maxPictureHeaderBytes = 2048;

// The largest file taken for a picture of at most that size.
qint64 maxPictureFileBytes(QSize largest);

// Pictures that nothing bounds but these (those built into the program, the
// emblem drawn large among them): what is read of one, and what Qt may take
// to decode it.
inline constexpr qint64 maxAnyPictureFileBytes = qint64(64) << 20;
inline constexpr int maxAnyPictureMegabytes = 128;

// Loads a picture as its asset says: a bitmap of the asset folder; the same
// drawn at twice the size, a PNG file, with a device pixel ratio of 2; or one
// built into the program, in the format its suffix names. Throws Error naming
// the asset:
//   Cannot open file "<name>". <system reason, or what the file is>
//   Cannot read file "<name>". <system reason>
//   Bitmap image is not valid: "<name>" (<problem>)
//   Picture is not valid: "<name>" (<problem>)       (a PNG file)
// where the problem is "its header is damaged or cut short", "its colour
// table is damaged or cut short", "its pixel data is damaged or cut short", or
// a size beyond the picture's bounds. A picture drawn at twice the size must
// have bounds: it is one of the catalogue's.
QImage loadPicture(const Asset& picture);

} // namespace zembrel
