#pragma once

#include <memory>

#include <QtGlobal>

class QAbstractNativeEventFilter;
class QWidget;

namespace zembrel {

// The window offers maximising, which Windows grants only to a window it may
// resize, but its border stays a plain line: the pointer finds no sizing edge
// on it, so it cannot be dragged. On Windows this is a native event filter on
// the window's hit test, installed for this object's lifetime; elsewhere the
// window is fixed in size by other means and there is nothing to install.
class WindowBorder
{
public:
    explicit WindowBorder(const QWidget& window);
    ~WindowBorder();

    WindowBorder(const WindowBorder&) = delete;
    WindowBorder& operator=(const WindowBorder&) = delete;

private:
    std::unique_ptr<QAbstractNativeEventFilter> m_filter;
};

// What the window answers Windows' hit test at a point to which the system
// itself would answer defaultHit (an HT* code): a sizing edge or grip is
// plain border, anything else is what the system says.
qintptr fixedBorderHit(qintptr defaultHit);

} // namespace zembrel
