#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace zembrel {

// The main window: a frame, whose last child is the latest thing it said.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    ~WindowInterface() override;

    // The notification that says text, now the window's last child.
    QAccessibleInterface* announce(const QString& text);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QAccessibleInterface*> m_said; // oldest first; owned by Qt once registered
};

} // namespace zembrel
