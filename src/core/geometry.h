#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zembrel {

// Where the main window's pictures stand and how large they are, in client
// pixels at 96 DPI. The program, the generator that draws the pictures and
// the tests read them here.

// The reels, numbered 1 to 10 from left to right.
inline constexpr int reelCount = 10;
inline constexpr int toprow = 120;    // x of reel 1's drawing point
inline constexpr int topcol = 183;    // y of every reel's drawing point
inline constexpr int reelPitch = 106; // from one reel to the next; also a click band's width

// The reel window picture (Image1), shown at its own size from its corner.
inline constexpr QPoint reelWindowPlace(48, 57);
inline constexpr QSize reelWindowPictureSize(1210, 324);

// A reel's face on the drum. Glyphs and spin frames are drawn 2 pixels right
// of and 1 below its corner, so one of glyphSize stays on the face.
inline constexpr QSize reelFaceSize(100, 174);
inline constexpr QPoint glyphOffset(2, 1);
inline constexpr QSize glyphSize(98, 173);

// The top-left corner of reel face `reel` in the reel window picture.
constexpr QPoint reelFaceCorner(int reel)
{
    return QPoint(toprow + reelPitch * (reel - 1), topcol) - glyphOffset - reelWindowPlace;
}

// The lever (Image2) at rest and its frames, over the reel window's right end.
inline constexpr QPoint leverPlace(1201, 57);
inline constexpr QSize leverSize(56, 324);

// The star images Image3, Image4 and Image5, largest first.
inline constexpr int starCount = 3;
inline constexpr int starSides[starCount] = {99, 50, 25};
constexpr QSize starSize(int star) // 1 to 3
{
    return QSize(starSides[star - 1], starSides[star - 1]);
}

// Image3 starts out showing the top-left corner of the spare drum picture,
// as much of it as the big star's element holds.
inline constexpr QSize spareDrumPart = starSize(1);

} // namespace zembrel
