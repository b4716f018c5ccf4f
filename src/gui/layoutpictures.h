#pragma once

class QWidget;

namespace zembrel {

// Shows in each element of a window layout the picture named by the
// element's "picture" property. An element that can only ever show a part of
// its picture names it in "picturePart", and keeps only that part. Bitmaps
// are read by loadBitmap, other formats by readPicture.
void applyPictures(QWidget* window);

} // namespace zembrel
