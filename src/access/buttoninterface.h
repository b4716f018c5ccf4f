#pragma once

#include <QAccessibleWidget>
#include <QPushButton>

#include "inputgate.h"

namespace zembrel {

// A push button of a window with an input gate. Qt's own presses the button
// a moment later on a timer, when the machine may have started a pull or an
// error box may have opened; this one clicks at once, through the gate, so
// that a press is judged when it arrives, as a mouse click is.
class ButtonInterface : public QAccessibleWidget
{
public:
    explicit ButtonInterface(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = button()->text().remove(u'&');
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!button()->isEnabled() || !InputGate::admits(button()))
            return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (!button()->isEnabled() || !InputGate::admits(button()))
            return;
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

} // namespace zembrel
