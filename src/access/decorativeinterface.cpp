#include "decorativeinterface.h"

#include <QWidget>

namespace zembrel {

bool isDecorative(const QObject* object)
{
    // The widgets inside a decorative one (the code pane's viewport) are
    // decoration too.
    for (auto* widget = qobject_cast<const QWidget*>(object); widget;
         widget = widget->parentWidget()) {
        if (widget->property("decorative").toBool())
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

DecorativeInterface::DecorativeInterface(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Whitespace)
{
}

void* DecorativeInterface::interface_cast(QAccessible::InterfaceType type)
{
    // Nothing to press, not even a focus action.
    return type == QAccessible::ActionInterface ? nullptr : QAccessibleWidget::interface_cast(type);
}

} // namespace zembrel
