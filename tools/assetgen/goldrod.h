#pragma once

#include <QImage>

namespace assetgen {

// The gold rod at the score panel's edges, 17 x 221, a cylinder lit from the
// left whose lower end glows orange.
// At scale 2 it is drawn at twice the size.
QImage drawGoldRod(int scale = 1);

} // namespace assetgen
