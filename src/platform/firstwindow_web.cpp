#include "firstwindow.h"

#include <QWidget>

#include <emscripten/val.h>

namespace zembrel {

void showFirstWindow(QWidget& window)
{
    // The page is the window: nothing of a desktop window's frame is drawn
    // in it (no title bar, no close or maximise box, which would leave the
    // page empty or hide the status strip). Qt shows a page's windows full
    // screen unless told otherwise; this one keeps its size, centred, and
    // scales down in a small page. Closing the tab ends the program.
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    window.showNormal();
}

bool windowKeptCentred()
{
    return true;
}

void showKeepingKeyboard(const std::function<void()>& show)
{
    // The element that has the focus, inside the shadow roots Qt makes its windows in.
    emscripten::val focused = emscripten::val::global("document")["activeElement"];
    while (!focused.isNull() && !focused.isUndefined() && !focused["shadowRoot"].isNull() &&
           !focused["shadowRoot"].isUndefined() && !focused["shadowRoot"]["activeElement"].isNull())
        focused = focused["shadowRoot"]["activeElement"];
    show();
    if (!focused.isNull() && !focused.isUndefined())
        focused.call<void>("focus");
}

} // namespace zembrel
