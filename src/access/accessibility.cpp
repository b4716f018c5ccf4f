#include "accessibility.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

#include "buttoninterface.h"
#include "clicklabel.h"
#include "clicklabelinterface.h"
#include "decorativeinterface.h"
#include "fieldinterface.h"
#include "inputgate.h"
#include "windowinterface.h"

namespace zembrel {

namespace {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property("decorative").toBool())
        return new DecorativeInterface(widget);
    if (auto* label = qobject_cast<ClickLabel*>(object))
        return new ClickLabelInterface(label);
    // The window with an input gate, and the elements of it that Qt would
    // otherwise let act around the gate.
    if (!widget || !InputGate::of(widget))
        return nullptr;
    if (widget->isWindow())
        return new WindowInterface(widget);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return new ButtonInterface(button);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return new FieldInterface(field);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // Qt keeps a factory only once, however often it is installed.
    QAccessible::installFactory(factory);
}

} // namespace zembrel
