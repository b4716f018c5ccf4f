#pragma once

#include <QObject>

class QWidget;

namespace zembrel {

// While the machine is busy, the window's elements take no input at all: not
// the mouse, the keyboard, a drop or a context menu, whether it comes from a
// person or from assistive technology. Input that comes meanwhile is dropped,
// not kept for later. The window itself can still be moved, minimised and
// closed.
class BusyInput : public QObject
{
    Q_OBJECT

public:
    explicit BusyInput(QWidget& window);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    bool m_busy = false;
};

} // namespace zembrel
