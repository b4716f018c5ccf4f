/*
 * Presents one reel as a check box that can be found, read and pressed. Its answers are worked out
 * at the time of asking, from the ReelParts held under the owner widget, and a press becomes a
 * click in the reel window.
 */
#include "reelinterface.h"

#include <QCoreApplication>

#include "clicklabel.h"
#include "inputgate.h"
#include "reelpartsholder.h"

namespace zembrel {

ReelInterface::ReelInterface(ClickLabel* reelWindow, int reel)
    : LeafInterface(reelWindow), m_reel(reel)
{
}

QString ReelInterface::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? QCoreApplication::translate("zembrel", "Reel %1").arg(m_reel)
                                  : QString();
}

QRect ReelInterface::rect() const
{
    const ReelParts* p = parts();
    if (!p)
        return {};
    const QRect band = p->band(m_reel);
    return QRect(reelWindow()->mapToGlobal(band.topLeft()), band.size());
}

QAccessible::State ReelInterface::state() const
{
    QAccessible::State state;
    const ReelParts* p = parts();
    // Without parts the owner may be gone, so the test of p must come before reelWindow() is used.
    state.invisible = !p || !reelWindow()->isVisible();
    state.checkable = true;
    state.checked = p && p->chosen(m_reel);
    return state;
}

void* ReelInterface::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList ReelInterface::actionNames() const
{
    // While the window takes no input, there is nothing to press.
    if (!parts() || !InputGate::admits(reelWindow()))
        return {};
    return {pressAction()};
}

void ReelInterface::doAction(const QString& name)
{
    const ReelParts* p = parts();
    // Asked again here, because the gate may have closed since the action names were read.
    if (p && name == pressAction() && InputGate::admits(reelWindow()))
        reelWindow()->click(p->band(m_reel).center());
}

ClickLabel* ReelInterface::reelWindow() const
{
    return static_cast<ClickLabel*>(owner());
}

const ReelParts* ReelInterface::parts() const
{
    const ReelPartsHolder* holder = ReelPartsHolder::of(owner());
    // The parts can be replaced by a smaller set: with a count of 8, reel 9 gets null and turns
    // invalid.
    return holder && m_reel <= holder->parts.count ? &holder->parts : nullptr;
}

} // namespace zembrel
