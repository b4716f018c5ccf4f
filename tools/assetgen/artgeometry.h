#pragma once

#include <QColor>
#include <QSize>

namespace assetgen {

// The window's button-face grey; every picture sits on it so that it blends in.
inline constexpr QRgb background = 0xfff0f0f0;

// The reel window picture, placed at window (48, 57).
inline constexpr QSize reelWindowSize(1210, 324);
inline constexpr int faceCount = 10;
inline constexpr int facePitch = 106;
inline constexpr int faceWidth = 100;
inline constexpr int faceTop = 125;
inline constexpr int faceBottom = 298; // inclusive: faces are 174 rows high
inline constexpr int faceHeight = faceBottom - faceTop + 1;
constexpr int faceLeft(int reel)
{
    return 70 + facePitch * (reel - 1);
}

// Glyphs and spin frames are drawn 2 pixels right of and 1 below a face's
// top-left corner; at this size they stay on the face.
inline constexpr QSize glyphSize(98, 173);
inline constexpr int glyphDx = 2;
inline constexpr int glyphDy = 1;

// The lever picture lies at window (1201, 57), over the last 56 columns of the
// reel window picture that the window shows.
inline constexpr QSize leverSize(56, 324);
inline constexpr int leverLeft = 1201 - 48;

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
