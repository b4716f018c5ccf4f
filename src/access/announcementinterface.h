#pragma once

#include <utility>

#include "leafinterface.h"

namespace zembrel {

// One thing the window said: a notification, which a screen reader reads out
// when it shows, wherever its focus is. Each keeps its own text, so that a
// reader that asks for it late still hears what was said then.
class AnnouncementInterface : public LeafInterface
{
public:
    AnnouncementInterface(QWidget* window, QString text)
        : LeafInterface(window), m_text(std::move(text))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QString m_text;
};

} // namespace zembrel
