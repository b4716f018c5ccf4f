#pragma once

#include <utility>

#include <QObject>

#include "errorbox.h"

class QWidget;

namespace zembrel {

// The one door every input to the main window passes: the mouse, the
// keyboard, a drop or a context menu, a screen reader's action or a text it
// sets. It is shut while the machine is busy with a pull, and while a modal
// window (the About window, an error box) is open over the window. Input that
// comes while it is shut is dropped, not kept for later; the window itself
// can still be moved, minimised and closed, and the modal window above it
// takes its own input as usual.
class InputGate : public QObject
{
    Q_OBJECT

public:
    // Made first, before the window's elements, so that assistive technology
    // finds the gate of every element it is asked about.
    explicit InputGate(QWidget& window);
    ~InputGate() override;

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Whether the window takes input now.
    bool isOpen() const;
    // Runs an element's handler, through the error guard, when the gate is
    // open. While it is shut a click counts for nothing, whether it came from
    // the mouse, the keyboard or assistive technology; it is not kept for
    // later. It is judged when it arrives: nothing clicks later on a timer.
    template <typename Handler> void handleIfOpen(Handler&& handler)
    {
        if (isOpen())
            guarded(&m_window, std::forward<Handler>(handler));
    }

    // The gate of the window that widget lies in; null for a window without
    // one (the About window, an error box), which takes its input as usual.
    static InputGate* of(const QWidget* widget);
    // Whether the window that widget lies in takes input now.
    static bool admits(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    bool m_busy = false;
};

} // namespace zembrel
