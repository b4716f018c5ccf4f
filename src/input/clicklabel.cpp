#include "clicklabel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace zembrel {

void ClickLabel::click(QPoint pos)
{
    Q_EMIT clicked(mapTo(window(), pos));
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    if (m_pressed)
        m_pressedAt = event->timestamp();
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
    // A double-click whose first press was on something else is this label's
    // first press: Qt's page on a touch screen takes two quick taps anywhere
    // for a double-click.
    const bool firstPressHere =
        m_pressedAt && event->timestamp() - *m_pressedAt <=
                           quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (!firstPressHere) {
        mousePressEvent(event);
        return;
    }
    // Qt's default takes the double-click for a press, and its release would
    // then count as a click of its own.
    m_pressed = false;
    event->accept();
}

} // namespace zembrel
