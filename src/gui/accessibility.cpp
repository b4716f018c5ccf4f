#include "accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace zembrel {

namespace {

class DecorativeInterface : public QAccessibleWidget
{
public:
    explicit DecorativeInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Whitespace)
    {
    }

    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    // Nothing to press, not even a focus action.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? nullptr
                                                    : QAccessibleWidget::interface_cast(type);
    }
};

QAccessibleInterface* decorativeFactory(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property("decorative").toBool())
        return new DecorativeInterface(widget);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // Qt keeps a factory only once, however often it is installed.
    QAccessible::installFactory(decorativeFactory);
}

} // namespace zembrel
