#pragma once

#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace zembrel {

// Loads an asset bitmap. A relative name is looked up from the current
// directory, which is the asset folder. Throws Error, naming the file, when
// the file cannot be opened or read or is not a valid bitmap; the headers are
// checked before any pixel memory is taken.
QImage loadBitmap(const QString& fileName);
// The same for only a part of the picture, cut to the picture's bounds.
QImage loadBitmap(const QString& fileName, const QRect& part);

// Shows in each element of a window layout the picture named by the
// element's "picture" property. An element that can only ever show a part of
// its picture names it in "picturePart", and keeps only that part. Bitmaps
// are read by loadBitmap, other formats by Qt's readers.
void applyPictures(QWidget* window);

} // namespace zembrel
