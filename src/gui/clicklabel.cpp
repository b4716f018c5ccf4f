/*
 * Turns a left press and a left release inside the label into one clicked signal.
 */
#include "clicklabel.h"

#include <QMouseEvent>

namespace zembrel {

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The label gets the release even when the pointer has left it, so the position decides.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(pos);
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked(mapTo(window(), pos));
}

} // namespace zembrel
