#include "placement.h"

#include <algorithm>

namespace zembrel {

QPoint centredTopLeft(const QRect& desktop, const QSize& outer)
{
    const int left = desktop.left() + desktop.width() / 2 - outer.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - outer.height() / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

} // namespace zembrel
