/*
 * Checks when a ClickLabel counts a click, by sending it short scripts of mouse events and
 * counting its clicked signals. Each data row pairs a list of events with the number of clicks
 * expected, and send turns each entry into a real QMouseEvent, delivered at once. Every row gets a
 * new label, so no press is carried over from one to the next.
 */
#include <QTest>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "clicklabel.h"

using namespace zembrel;

namespace {

// One mouse event as the window system delivers it to a widget. Qt turns the
// second press of a double-click into a double-click event, followed by its
// release.
enum class Mouse
{
    Press,
    Release,
    DoubleClick,
    RightPress,
    RightRelease,
    // Only the left button is let go outside the label, after a press that was inside.
    ReleaseOutside
};

} // namespace

// Lets the list travel through a test data column. The macro has to stand outside any namespace
// and before the first use of the type.
Q_DECLARE_METATYPE(QList<Mouse>)

class TestClickLabel : public QObject
{
    Q_OBJECT

    static void send(ClickLabel& label, Mouse what)
    {
        // The label is made 100 by 40, so this point lies on it and the other lies 20 pixels past
        // its left edge.
        const QPointF inside(10, 10);
        const QPointF outside(-20, 10);
        const auto event = [&](QEvent::Type type, Qt::MouseButton button, QPointF pos) {
            // The buttons held are those still down after the event, so a release reports none.
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
            QMouseEvent e(type, pos, label.mapToGlobal(pos), button, held, Qt::NoModifier);
            // sendEvent returns only after the label has handled the event, so an event on the
            // stack is enough.
            QApplication::sendEvent(&label, &e);
        };
        switch (what) {
        case Mouse::Press:
            return event(QEvent::MouseButtonPress, Qt::LeftButton, inside);
        case Mouse::Release:
            return event(QEvent::MouseButtonRelease, Qt::LeftButton, inside);
        case Mouse::DoubleClick:
            return event(QEvent::MouseButtonDblClick, Qt::LeftButton, inside);
        case Mouse::RightPress:
            return event(QEvent::MouseButtonPress, Qt::RightButton, inside);
        case Mouse::RightRelease:
            return event(QEvent::MouseButtonRelease, Qt::RightButton, inside);
        case Mouse::ReleaseOutside:
            return event(QEvent::MouseButtonRelease, Qt::LeftButton, outside);
        }
    }

private Q_SLOTS:
    void clicks_data()
    {
        using M = Mouse;
        QTest::addColumn<QList<Mouse>>("events");
        QTest::addColumn<int>("clicks");
        QTest::newRow("a click") << QList<M>{M::Press, M::Release} << 1;
        QTest::newRow("a double-click counts once")
            << QList<M>{M::Press, M::Release, M::DoubleClick, M::Release} << 1;
        QTest::newRow("a press after a double-click is a click again")
            << QList<M>{M::Press, M::Release, M::DoubleClick, M::Release, M::Press, M::Release}
            << 2;
        QTest::newRow("two double-clicks count twice")
            << QList<M>{M::Press, M::Release, M::DoubleClick, M::Release,
                        M::Press, M::Release, M::DoubleClick, M::Release}
            << 2;
        // The label has seen no press of its own before this, so the double-click event must count
        // as the first press.
        QTest::newRow("a double-click whose first press was elsewhere is a click")
            << QList<M>{M::DoubleClick, M::Release} << 1;
        QTest::newRow("released elsewhere: no click") << QList<M>{M::Press, M::ReleaseOutside} << 0;
        QTest::newRow("the right button: no click")
            << QList<M>{M::RightPress, M::RightRelease} << 0;
    }

    void clicks()
    {
        QFETCH(QList<Mouse>, events);
        QFETCH(int, clicks);
        ClickLabel label;
        label.resize(100, 40);
        QSignalSpy spy(&label, &ClickLabel::clicked);
        for (Mouse event : events)
            send(label, event);
        QCOMPARE(spy.size(), clicks);
    }
};

QTEST_MAIN(TestClickLabel)
#include "tst_clicklabel.moc"
