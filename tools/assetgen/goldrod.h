#pragma once

#include <QImage>

namespace assetgen {

// The gold rod at the score panel's edges, 17 x 221, a cylinder lit from the
// left whose lower end glows orange.
QImage drawGoldRod();

} // namespace assetgen
