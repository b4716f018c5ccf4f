/*
 * Both functions apply the top-left limit last, so a window larger than its area runs over on the
 * right and at the bottom.
 */
#include "placement.h"

#include <algorithm>

namespace zembrel {

QPoint centredTopLeft(const QRect& desktop, const QSize& outer)
{
    const int left = desktop.left() + desktop.width() / 2 - outer.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - outer.height() / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

QPoint keptInside(const QRect& area, const QRect& outer)
{
    // Uses left plus width because QRect::right() is one less.
    const int left = std::min(outer.left(), area.left() + area.width() - outer.width());
    const int top = std::min(outer.top(), area.top() + area.height() - outer.height());
    return {std::max(left, area.left()), std::max(top, area.top())};
}

} // namespace zembrel
