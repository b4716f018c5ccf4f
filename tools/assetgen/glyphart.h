#pragma once

#include <QImage>
#include <QRawFont>

namespace assetgen {

// The character of a code large, dark and centred on a piece of reel face;
// codes without ink (the spaces) give the blank face.
// At scale 2 it is drawn at twice the size.
QImage drawGlyph(uint code, const QRawFont& font, int scale = 1);

inline constexpr int spinFrameCount = 5;

// Frame `phase` (0 to 4) of a reel spinning down: a band of characters carried
// round the drum, smeared by their motion. Each frame turns the band one fifth
// of a character further, so showing them in turn reads as rotation.
// At scale 2 the frame is the same smear at twice the size.
QImage drawSpinFrame(int phase, const QRawFont& font, int scale = 1);

} // namespace assetgen
