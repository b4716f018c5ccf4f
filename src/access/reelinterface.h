#pragma once

#include "leafinterface.h"

namespace zembrel {

class ClickLabel;
struct ReelParts;

// One reel of a reel window: a toggle button that is checked while the reel
// is chosen, whose press clicks the middle of its band.
class ReelInterface : public LeafInterface, public QAccessibleActionInterface
{
public:
    ReelInterface(ClickLabel* reelWindow, int reel);

    bool isValid() const override { return parts() != nullptr; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    // A button that stays pressed while its reel is chosen: what Qt offers
    // of a checkable button, and what a screen reader reads as "checked".
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    ClickLabel* reelWindow() const;
    const ReelParts* parts() const;

    int m_reel;
};

} // namespace zembrel
