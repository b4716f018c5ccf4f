#pragma once

#include <QImage>

#include "artgeometry.h"

namespace assetgen {

// Where the lever stands: 0 at rest, 3 pulled furthest down.
inline constexpr int leverPoses = 4;

// The reel window picture: the drum with its ten blank faces, the end caps and
// the lever in the given pose.
// At scale 2 it is drawn at twice the size.
QImage drawReelWindow(const Shading& shading, int leverPose = 0, int scale = 1);

// The lever picture: the columns of the reel window picture that the lever
// element covers, so that the two agree pixel for pixel.
QImage drawLever(int leverPose, int scale = 1);

} // namespace assetgen
