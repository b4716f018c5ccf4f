#pragma once

#include <QByteArray>
#include <QImage>

namespace assetgen {

// The slot-machine emblem of the About window, drawn on a square of `size`
// pixels: a flat drawing in teal-blue and yellow on the background grey.
QImage drawEmblem(int size);

// The same drawing as scalable vector graphics, for packaging.
QByteArray emblemSvg();

// The window icon: the emblem reduced to 32 x 32, opaque, 32 bits a pixel.
QImage drawIcon();

} // namespace assetgen
