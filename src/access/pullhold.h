#pragma once

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace zembrel {

// What assistive technology is not told while a pull plays, held by an object
// the window owns for the pull's length. The reels' stops fill the password a
// character at a time and a listener wants the outcome once, not ten drafts;
// the mock code running in the code pane and the other decoration tell
// nothing. So while the hold lives:
// - the held labels' changes of text are not told; when it ends each tells
//   its text once, changed or not;
// - the decoration's events are dropped;
// - the window's other news (scores, NUDGE shown, the field made writable
//   again, an error box) waits, once for each element and kind, and is told
//   when the hold ends, before the held labels.
// Qt hands every event for assistive technology to one handler of the
// process (its own bridge when none is set): the hold puts its own there when
// it begins and gives the place back when it ends, then tells what waited.
// The handler finds the hold among the windows.
class PullHold : public QObject
{
    Q_OBJECT

public:
    PullHold(QWidget& window, const QList<QLabel*>& labels);
    ~PullHold() override;

private:
    // What waits to be told: an element (or a part of one) and the kind of
    // news, with the states that changed.
    struct Waiting
    {
        QPointer<QObject> object;
        bool aboutObject;
        QAccessible::Id part;
        int child;
        QAccessible::Event type;
        QAccessible::State changed;
    };

    static void hear(QAccessibleEvent* event);
    static PullHold* holdOf(QAccessibleEvent* event);
    template <typename Wanted> static PullHold* anyHold(Wanted wanted);
    bool holds(const QObject* object) const;
    void keep(QAccessibleEvent* event);
    void tell();

    QList<QPointer<QLabel>> m_labels;
    QList<Waiting> m_waiting;
    QAccessible::UpdateHandler m_previous = nullptr;
    bool m_installed = false;
};

} // namespace zembrel
