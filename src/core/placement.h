#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zembrel {

// Where a window of the given outer size goes to stand centred on the desktop
// (all monitors together), never left of or above the desktop's top-left corner.
QPoint centredTopLeft(const QRect& desktop, const QSize& outer);

// Where a window whose outer rectangle is outer goes to lie within area,
// moved as little as it can be; one larger than the area stands at its
// top-left corner.
QPoint keptInside(const QRect& area, const QRect& outer);

} // namespace zembrel
