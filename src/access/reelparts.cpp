/*
 * Keeps a reel window's ReelParts in a child holder, together with the choices last reported. A
 * later call compares these with the current choices and sends a state change for each reel that
 * differs.
 */
#include "reelparts.h"

#include <QAccessible>

#include "clicklabel.h"
#include "reelpartsholder.h"

namespace zembrel {

void setReelParts(ClickLabel* reelWindow, ReelParts parts)
{
    // The old holder goes first, since a lookup returns just one.
    delete ReelPartsHolder::of(reelWindow);
    auto* holder = new ReelPartsHolder(reelWindow, std::move(parts));
    for (int reel = 1; reel <= holder->parts.count; ++reel)
        holder->told[reel] = holder->parts.chosen(reel);
}

void reelChoicesChanged(ClickLabel* reelWindow)
{
    ReelPartsHolder* holder = ReelPartsHolder::of(reelWindow);
    if (!holder)
        return;
    for (int reel = 1; reel <= holder->parts.count; ++reel) {
        const bool chosen = holder->parts.chosen(reel);
        if (chosen == holder->told[reel])
            continue;
        // Recorded even with no listener active, so one that starts later is not sent old changes.
        holder->told[reel] = chosen;
        if (!QAccessible::isActive())
            continue;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(reelWindow);
        if (QAccessibleInterface* part = window ? window->child(reel - 1) : nullptr) {
            // The flag says that checked changed, not that the reel is now checked.
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(part, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

} // namespace zembrel
