#pragma once

#include <QColor>
#include <QImage>

#include "geometry.h"

namespace assetgen {

// The pictures' places and sizes are the window's own (geometry.h, namespace
// zembrel), used by their names there.

// The window's button-face grey; every picture sits on it so that it blends in.
inline constexpr QRgb background = 0xfff0f0f0;

// Two shadings of the same drum: the window's picture and the spare copy the
// first star image carries. Glyphs match the first.
struct Shading
{
    int faceEdge = 198;   // grey at a face's top and bottom rows
    int faceMiddle = 252; // grey across its middle
    int capLight = 0;     // added to the end caps' reds
};
inline constexpr Shading windowShading{};
inline constexpr Shading spareShading{194, 249, -12};

// The grey of picture row y on every face: a cylinder lit from the front.
int faceGrey(int y, const Shading& shading = windowShading);

// Pictures drawn at twice their size keep the pixel-exact parts (flat
// faces, grooves, rims) doubled, and draw every outline, gradient and
// character anew at the finer size.
QImage doubled(const QImage& image);

} // namespace assetgen
