/*
 * Presents a ClickLabel to assistive technology in one of two shapes, chosen afresh on each call
 * by whether ReelPartsHolder::of finds a holder for the label. With a holder, child lookups and
 * hit tests go to the ReelInterface objects kept in m_reels, and the label has no action. Without
 * one, they fall back to QAccessibleWidget, and actionNames lists the single action that doAction
 * carries out.
 */
#pragma once

#include <utility>

#include <QAccessibleWidget>
#include <QList>

#include "clicklabel.h"
#include "inputgate.h"
#include "reelinterface.h"
#include "reelpartsholder.h"

namespace zembrel {

// A picture or text that answers a click: it offers the click as its one
// action, unless it is a reel window, whose reels offer theirs.
class ClickLabelInterface : public QAccessibleWidget
{
public:
    explicit ClickLabelInterface(ClickLabel* label) : QAccessibleWidget(label) {}

    ~ClickLabelInterface() override
    {
        // The reels were registered with Qt, so they are deleted through their ids, which also
        // takes them out of Qt's registry; a plain delete would leave stale entries there.
        for (QAccessibleInterface* reel : std::as_const(m_reels))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reel));
    }

    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }

    QAccessible::Role role() const override
    {
        // The link property is tested first, so a label with a picture is still a link when it is
        // set.
        if (label()->property("link").toBool())
            return QAccessible::Link;
        return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        // A label without a name of its own is read as what it shows.
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = label()->text();
        return text;
    }

    int childCount() const override
    {
        const ReelPartsHolder* holder = ReelPartsHolder::of(label());
        return holder ? holder->parts.count : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        const ReelPartsHolder* holder = ReelPartsHolder::of(label());
        if (!holder)
            return QAccessibleWidget::child(index);
        if (index < 0 || index >= holder->parts.count)
            return nullptr;
        // Fills the list in order up to the index asked for, so that entry i always holds reel
        // number i + 1: asking for child 2 first makes reels 1, 2 and 3.
        while (m_reels.size() <= index) {
            auto* reel = new ReelInterface(label(), int(m_reels.size()) + 1);
            QAccessible::registerAccessibleInterface(reel);
            m_reels.append(reel);
        }
        return m_reels[index];
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!ReelPartsHolder::of(label()))
            return QAccessibleWidget::indexOfChild(child);
        // The cast only serves the comparison. A reel not yet made, or a foreign interface, gives
        // -1.
        return int(m_reels.indexOf(const_cast<QAccessibleInterface*>(child)));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!ReelPartsHolder::of(label()))
            return QAccessibleWidget::childAt(x, y);
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface* reel = child(i); reel->rect().contains(x, y))
                return reel;
        }
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (ReelPartsHolder::of(label()) || !InputGate::admits(label()))
            return {};
        return {actionName()};
    }

    void doAction(const QString& name) override
    {
        // Tests the gate again, since it may have shut after the caller read actionNames.
        if (!ReelPartsHolder::of(label()) && name == actionName() && InputGate::admits(label()))
            label()->click(label()->rect().center());
    }

    QString localizedActionDescription(const QString& name) const override
    {
        return name == actionName() ? label()->accessibleDescription()
                                    : QAccessibleWidget::localizedActionDescription(name);
    }

private:
    QString actionName() const
    {
        const QString named = label()->property("accessibleAction").toString();
        return named.isEmpty() ? pressAction() : named;
    }

    mutable QList<QAccessibleInterface*> m_reels; // made when first asked for, owned by Qt
};

} // namespace zembrel
