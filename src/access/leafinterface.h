#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace zembrel {

// Something assistive technology is told of that is no widget of its own but
// a part of one (a reel of the reel window, a thing the window said): a leaf,
// with no children and no text to set, that lives as long as its widget.
class LeafInterface : public QAccessibleInterface
{
public:
    explicit LeafInterface(QWidget* owner) : m_owner(owner) {}

    bool isValid() const override { return !m_owner.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_owner ? QAccessible::queryAccessibleInterface(m_owner.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QWidget* owner() const { return m_owner.data(); }

private:
    QPointer<QWidget> m_owner;
};

} // namespace zembrel
