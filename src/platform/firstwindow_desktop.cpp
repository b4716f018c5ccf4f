#include "firstwindow.h"

#include <QWidget>

namespace zembrel {

void showFirstWindow(QWidget& window)
{
    window.show();
}

bool windowKeptCentred()
{
    return false;
}

} // namespace zembrel
