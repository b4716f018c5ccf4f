#pragma once

#include <QAccessibleWidget>

namespace zembrel {

// A widget whose layout sets the dynamic property "decorative" to true, or
// one inside such a widget (the code pane's viewport).
bool isDecorative(const QObject* object);

// A picture that is only decoration, or the mock code that runs during a
// spin: blank space (AT-SPI's "filler", which screen readers pass over) with
// no name and no action.
class DecorativeInterface : public QAccessibleWidget
{
public:
    explicit DecorativeInterface(QWidget* widget);

    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override;
};

} // namespace zembrel
