#include "clicklabel.h"

#include <QMouseEvent>

namespace zembrel {

void ClickLabel::click(QPoint pos)
{
    Q_EMIT clicked(mapTo(window(), pos));
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(pos);
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Q_EMIT clicked(mapTo(window(), pos));
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default takes the double-click for a press, and its release would
    // then count as a click of its own.
    m_pressed = false;
    event->accept();
}

} // namespace zembrel
