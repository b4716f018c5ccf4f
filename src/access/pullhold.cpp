/*
 * Qt's one update handler is replaced while a hold lives, and the events it would have got are
 * dropped or stored for later. The constructor puts hear in place; hear picks a hold by the
 * event's window, or failing that any hold, and keep copies what is needed, because the event
 * belongs to its sender. The destructor settles who has the handler's place, then tell sends the
 * stored news and the labels' names. Holds of several windows share that place: the one with
 * m_installed set carries the handler to put back.
 */
#include "pullhold.h"

#include <utility>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "decorativeinterface.h"

namespace zembrel {

PullHold::PullHold(QWidget& window, const QList<QLabel*>& labels) : QObject(&window)
{
    for (QLabel* label : labels)
        m_labels.append(label);
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(hear);
    // A second window's pull while another plays finds the handler in place.
    if (previous != hear) {
        // Only the hold that displaced another handler remembers it; a later hold storing hear
        // here would end up restoring hear itself.
        m_previous = previous;
        m_installed = true;
    }
}

PullHold::~PullHold()
{
    if (m_installed) {
        // With holds A (installed) and B, A ending first hands B the handler to restore, so hear
        // stays in place until B ends too. This hold is still its window's child here, so the
        // search must exclude it.
        if (PullHold* heir = anyHold([this](const PullHold* hold) { return hold != this; })) {
            heir->m_previous = m_previous;
            heir->m_installed = true;
        } else {
            QAccessible::installUpdateHandler(m_previous);
        }
    }
    // Comes after the handler is given back, since updates sent through hear would be caught
    // again.
    tell();
}

void PullHold::hear(QAccessibleEvent* event)
{
    const QObject* object = event->object();
    if (object && isDecorative(object))
        return;
    PullHold* own = holdOf(event);
    // A held label's new name needs no storing: tell names each surviving label anyway.
    if (own && event->type() == QAccessible::NameChanged && own->holds(object))
        return;
    // News of a window without a pull (an error box) waits all the same: the
    // place it would go to is the hold's until the hold ends.
    if (PullHold* keeper = own ? own : anyHold([](const PullHold*) { return true; }))
        keeper->keep(event);
}

PullHold* PullHold::holdOf(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (!object) {
        // A part of an element (a reel, a thing the window said) belongs to
        // the element's window.
        QAccessibleInterface* part = event->accessibleInterface();
        QAccessibleInterface* whole = part ? part->parent() : nullptr;
        object = whole ? whole->object() : nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? widget->window()->findChild<PullHold*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

template <typename Wanted> PullHold* PullHold::anyHold(Wanted wanted)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        for (PullHold* hold :
             window->findChildren<PullHold*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (wanted(hold))
                return hold;
        }
    }
    return nullptr;
}

bool PullHold::holds(const QObject* object) const
{
    for (const QPointer<QLabel>& label : m_labels) {
        // Testing label first matters: a deleted label reads as null and would otherwise match the
        // null object of a part's event.
        if (label && label == object)
            return true;
    }
    return false;
}

void PullHold::keep(QAccessibleEvent* event)
{
    // Only news that says no more than its kind and its element waits; the
    // edits of a text, which carry what changed, do not happen while the
    // window takes no input.
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::Focus:
    case QAccessible::Alert:
    case QAccessible::StateChanged:
        break;
    default:
        return;
    }
    // aboutObject records that there was an object, so that tell can tell an element deleted
    // meanwhile from a part that never had one.
    Waiting waiting{
        event->object(), event->object() != nullptr, 0, event->child(), event->type(), {}};
    // A part is kept by id, not by pointer, so one deleted while it waits is simply not found
    // later.
    if (!waiting.aboutObject)
        waiting.part = event->uniqueId();
    // State changes are not merged: two for the same element may carry different flags, and
    // dropping the second would lose its own.
    if (event->type() == QAccessible::StateChanged) {
        waiting.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
        m_waiting.append(waiting);
        return;
    }
    for (const Waiting& before : std::as_const(m_waiting)) {
        if (before.object == waiting.object && before.part == waiting.part &&
            before.child == waiting.child && before.type == waiting.type)
            return;
    }
    m_waiting.append(waiting);
}

void PullHold::tell()
{
    // Both lists are emptied before anything is sent, so an update that comes back into keep
    // cannot alter the list being walked.
    const QList<QPointer<QLabel>> labels = std::exchange(m_labels, {});
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    for (const Waiting& news : waiting) {
        if (news.aboutObject && !news.object)
            continue;
        if (!news.aboutObject) {
            if (QAccessibleInterface* part = QAccessible::accessibleInterface(news.part)) {
                if (news.type == QAccessible::StateChanged) {
                    QAccessibleStateChangeEvent event(part, news.changed);
                    QAccessible::updateAccessibility(&event);
                } else {
                    QAccessibleEvent event(part, news.type);
                    QAccessible::updateAccessibility(&event);
                }
            }
            continue;
        }
        if (news.type == QAccessible::StateChanged) {
            QAccessibleStateChangeEvent event(news.object.data(), news.changed);
            event.setChild(news.child);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleEvent event(news.object.data(), news.type);
            event.setChild(news.child);
            QAccessible::updateAccessibility(&event);
        }
    }
    for (const QPointer<QLabel>& label : labels) {
        if (!label)
            continue;
        QAccessibleEvent event(label.data(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace zembrel
