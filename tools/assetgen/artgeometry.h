#pragma once

#include <QColor>
#include <QSize>

#include "geometry.h"

namespace assetgen {

// The window's button-face grey; every picture sits on it so that it blends in.
inline constexpr QRgb background = 0xfff0f0f0;

// The drum's faces in the reel window picture, from the window's geometry.
inline constexpr QSize reelWindowSize = zembrel::reelWindowPictureSize;
inline constexpr int faceCount = zembrel::reelCount;
inline constexpr int facePitch = zembrel::reelPitch;
inline constexpr int faceWidth = zembrel::reelFaceSize.width();
inline constexpr int faceHeight = zembrel::reelFaceSize.height();
inline constexpr int faceTop = zembrel::reelFaceCorner(1).y();
inline constexpr int faceBottom = faceTop + faceHeight - 1; // inclusive
constexpr int faceLeft(int reel)
{
    return zembrel::reelFaceCorner(reel).x();
}

// Glyphs and spin frames are drawn this far right of and below a face's
// top-left corner.
inline constexpr QSize glyphSize = zembrel::glyphSize;
inline constexpr int glyphDx = zembrel::glyphOffset.x();
inline constexpr int glyphDy = zembrel::glyphOffset.y();

// The lever picture covers the reel window picture's columns from here.
inline constexpr QSize leverSize = zembrel::leverSize;
inline constexpr int leverLeft = zembrel::leverPlace.x() - zembrel::reelWindowPlace.x();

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
