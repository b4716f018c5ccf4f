#pragma once

#include <QLabel>
#include <QPoint>

namespace zembrel {

// A picture or text that answers a left click, the way a button does: the
// click counts when the button is released over the same element.
class ClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

Q_SIGNALS:
    // Where the click happened, in client coordinates of the window.
    void clicked(QPoint windowPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace zembrel
