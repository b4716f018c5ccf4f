#pragma once

#include <QImage>

#include "artgeometry.h"

namespace assetgen {

// Where the lever stands: 0 at rest, 3 pulled furthest down.
inline constexpr int leverPoses = 4;

// The reel window picture: the drum with its ten blank faces, the end caps and
// the lever in the given pose.
QImage drawReelWindow(const Shading& shading, int leverPose = 0);

// The lever picture: the columns of the reel window picture that the lever
// element covers, so that the two agree pixel for pixel.
QImage drawLever(int leverPose);

} // namespace assetgen
