/*
 * Passes hit codes through unchanged and installs no filter, so m_filter stays null.
 */
#include "windowborder.h"

#include <QAbstractNativeEventFilter>

namespace zembrel {

qintptr fixedBorderHit(qintptr defaultHit)
{
    return defaultHit;
}

WindowBorder::WindowBorder(const QWidget&) {}

WindowBorder::~WindowBorder() = default;

} // namespace zembrel
