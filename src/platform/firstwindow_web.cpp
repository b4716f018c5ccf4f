#include "firstwindow.h"

#include <QWidget>

namespace zembrel {

void showFirstWindow(QWidget& window)
{
    // Qt shows a page's windows full screen unless told otherwise; this
    // one keeps its size and frame, centred, and scales down in a small page.
    window.showNormal();
}

} // namespace zembrel
