#include "inputgate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace zembrel {

InputGate::InputGate(QWidget& window) : QObject(&window), m_window(window)
{
    // Application-wide, so that input reaches none of the window's elements,
    // whichever of them it was sent to. Qt keeps a modal window's blocked
    // windows from the window system's input, but not from input sent to a
    // widget directly.
    QCoreApplication::instance()->installEventFilter(this);
}

InputGate::~InputGate()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void InputGate::setBusy(bool busy)
{
    m_busy = busy;
}

bool InputGate::isOpen() const
{
    if (m_busy)
        return false;
    // The About window and the error box are application-modal: while one is
    // open, the topmost modal window is not this one.
    const QWindow* modal = QGuiApplication::modalWindow();
    return !modal || modal == m_window.windowHandle();
}

InputGate* InputGate::of(const QWidget* widget)
{
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->findChild<InputGate*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool InputGate::admits(const QWidget* widget)
{
    const InputGate* gate = of(widget);
    return !gate || gate->isOpen();
}

bool InputGate::eventFilter(QObject* watched, QEvent* event)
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
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && widget->window() == &m_window && !isOpen();
    }
    default:
        return false;
    }
}

} // namespace zembrel
