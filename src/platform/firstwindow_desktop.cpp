/*
 * Shows windows directly, with no centring at each fit and no focus to give back.
 */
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

void showKeepingKeyboard(const std::function<void()>& show)
{
    show();
}

} // namespace zembrel
