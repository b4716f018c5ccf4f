/*
 * Turns the outcome of a reel click into a sentence, and sends a given text to assistive
 * technology as a new child of the window that has just been shown.
 */
#include "windowannouncements.h"

#include <QCoreApplication>
#include <QWidget>

#include "reelclick.h"
#include "windowinterface.h"

namespace zembrel {

void announce(QWidget* window, const QString& text)
{
    if (text.isEmpty())
        return;
    auto* frame = dynamic_cast<WindowInterface*>(QAccessible::queryAccessibleInterface(window));
    if (!frame)
        return;
    QAccessibleInterface* said = frame->announce(text);
    QAccessibleEvent shown(said, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString toldOfReelClick(const ReelClickOutcome& outcome, const QString& password)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("TForm1", text); };
    // Scores are tested before the swap, so two redrawn reels with scores still read as a nudge.
    // The password is filled in last, because a %1 inside it would be taken as a place for the
    // next arg.
    if (!outcome.scores.isEmpty() && !outcome.redraw.isEmpty())
        return tr("Reel %1 nudged. Final password %2")
            .arg(outcome.redraw.front().reel)
            .arg(password);
    if (outcome.redraw.size() == 2) {
        return tr("Reels %1 and %2 swapped. Final password %3")
            .arg(outcome.redraw[0].reel)
            .arg(outcome.redraw[1].reel)
            .arg(password);
    }
    if (outcome.redraw.isEmpty() && outcome.afterClick.swapone != 0)
        return tr("Reel %1 chosen").arg(outcome.afterClick.swapone);
    return {};
}

} // namespace zembrel
