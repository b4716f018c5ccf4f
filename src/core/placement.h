#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace zembrel {

// Where a window of the given outer size goes to stand centred on the desktop
// (all monitors together), never left of or above the desktop's top-left corner.
QPoint centredTopLeft(const QRect& desktop, const QSize& outer);

} // namespace zembrel
