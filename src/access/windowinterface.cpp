/*
 * Adds announcements to the children Qt finds for the window. Up to four stay registered in
 * m_said, but only the newest is listed, after the widget's own children.
 */
#include "windowinterface.h"

#include "announcementinterface.h"

namespace zembrel {

WindowInterface::~WindowInterface()
{
    for (QAccessibleInterface* said : std::as_const(m_said))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(said));
}

QAccessibleInterface* WindowInterface::announce(const QString& text)
{
    // A few are kept, for a reader still busy with the ones before.
    constexpr qsizetype kept = 4;
    // The fifth announcement deletes the first, so a pointer returned by announce holds only until
    // four more have been made.
    if (m_said.size() == kept)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_said.takeFirst()));
    auto* said = new AnnouncementInterface(widget(), text);
    QAccessible::registerAccessibleInterface(said);
    m_said.append(said);
    return said;
}

int WindowInterface::childCount() const
{
    return QAccessibleWidget::childCount() + (m_said.isEmpty() ? 0 : 1);
}

QAccessibleInterface* WindowInterface::child(int index) const
{
    if (!m_said.isEmpty() && index == QAccessibleWidget::childCount())
        return m_said.back();
    return QAccessibleWidget::child(index);
}

int WindowInterface::indexOfChild(const QAccessibleInterface* child) const
{
    // Older announcements give the newest one's place: with 5 widget children all of them answer
    // 5, while child(5) returns the newest.
    if (m_said.contains(const_cast<QAccessibleInterface*>(child)))
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}

} // namespace zembrel
