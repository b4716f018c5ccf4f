#pragma once

#include <QImage>

namespace assetgen {

// A gold five-pointed star filling a square of `size` pixels on the flat
// background grey. The star's edge is hard, with no pixel blended toward the
// background: the program drops every pixel of the bottom-left pixel's colour
// and would leave a grey fringe round a smooth edge.
QImage drawStar(int size);

} // namespace assetgen
