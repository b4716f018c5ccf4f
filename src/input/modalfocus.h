#pragma once

#include <QObject>

class QWidget;

namespace zembrel {

// Gives the keyboard back to the main window once the last modal window over
// it (the About window, an error box) has closed, as a window manager does on
// the desktop. A window system without one, as in the browser page, leaves no
// window active then, so that keys reach nothing until the next click.
class ModalFocus : public QObject
{
    Q_OBJECT

public:
    explicit ModalFocus(QWidget& window);
    ~ModalFocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveKeyboardBack();

    QWidget& m_window;
};

} // namespace zembrel
