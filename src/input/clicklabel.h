#pragma once

#include <QLabel>
#include <QPoint>

#include <optional>

namespace zembrel {

// A picture or text that answers a left click, the way a button does: the
// click counts when the button is released over the same element. The second
// press of a double-click on it is no click at all, as with the pictures and labels
// of the desktop the program comes from.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // A click at pos, in the label's own coordinates, made without a mouse:
    // by assistive technology.
    void click(QPoint pos);

Q_SIGNALS:
    // Where the click happened, in client coordinates of the window.
    void clicked(QPoint windowPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
    std::optional<quint64> m_pressedAt; // when the left button last went down here
};

} // namespace zembrel
