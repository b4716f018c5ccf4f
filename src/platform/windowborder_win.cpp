/*
 * Makes the sizing edges of one window answer as plain border. The filter picks that window's hit
 * tests out of the application's native messages, gets the usual answer from DefWindowProcW and
 * passes it through fixedBorderHit.
 */
#include "windowborder.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace zembrel {

namespace {

class FixedBorderFilter : public QAbstractNativeEventFilter
{
public:
    explicit FixedBorderFilter(const QWidget& window) : m_window(window) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override
    {
        auto* msg = static_cast<MSG*>(message);
        // internalWinId, unlike winId, does not create a native handle when there is none yet.
        if (type != "windows_generic_MSG" || msg->message != WM_NCHITTEST ||
            msg->hwnd != reinterpret_cast<HWND>(m_window.internalWinId()))
            return false;
        *result = fixedBorderHit(DefWindowProcW(msg->hwnd, msg->message, msg->wParam, msg->lParam));
        return true;
    }

private:
    // Held by reference, so the window must outlive the filter.
    const QWidget& m_window;
};

} // namespace

qintptr fixedBorderHit(qintptr defaultHit)
{
    // The edge and corner codes run from 10 to 17; HTSIZE is 4, so it needs its own test.
    const bool sizingEdge =
        (defaultHit >= HTLEFT && defaultHit <= HTBOTTOMRIGHT) || defaultHit == HTSIZE;
    return sizingEdge ? HTBORDER : defaultHit;
}

WindowBorder::WindowBorder(const QWidget& window)
    : m_filter(std::make_unique<FixedBorderFilter>(window))
{
    QCoreApplication::instance()->installNativeEventFilter(m_filter.get());
}

// The filter takes itself out of the application as it goes.
WindowBorder::~WindowBorder() = default;

} // namespace zembrel
