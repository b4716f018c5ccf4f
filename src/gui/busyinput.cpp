/*
 * Swallows input meant for one window by an event filter that sits on the application object from
 * setBusy(true) until setBusy(false).
 */
#include "busyinput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace zembrel {

BusyInput::BusyInput(QWidget& window) : QObject(&window), m_window(window) {}

void BusyInput::setBusy(bool busy)
{
    // Calls do not nest: after two setBusy(true) a single setBusy(false) lets input through again.
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Application-wide, so that input reaches none of the window's elements,
    // whichever of them it was sent to.
    if (busy)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
}

bool BusyInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        // Returning true ends the event's delivery. A dialog opened over this window is its own
        // window() and keeps its input, and so do objects that are no widgets.
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == &m_window;
    }
    default:
        return false;
    }
}

} // namespace zembrel
