#include "modalfocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zembrel {

ModalFocus::ModalFocus(QWidget& window) : QObject(&window), m_window(window)
{
    // Application-wide: a modal window's hiding is its own event.
    QCoreApplication::instance()->installEventFilter(this);
}

ModalFocus::~ModalFocus()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool ModalFocus::eventFilter(QObject* watched, QEvent* event)
{
    // Looked at once the hiding is done and the window system has had its say.
    if (event->type() == QEvent::Hide) {
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->isWindow() && widget->isModal())
            QTimer::singleShot(0, this, &ModalFocus::giveKeyboardBack);
    }
    return false;
}

void ModalFocus::giveKeyboardBack()
{
    if (!m_window.isVisible() || m_window.isMinimized() || QGuiApplication::modalWindow())
        return;
    if (const QWindow* focus = QGuiApplication::focusWindow(); !focus || !focus->isVisible())
        m_window.activateWindow();
}

} // namespace zembrel
