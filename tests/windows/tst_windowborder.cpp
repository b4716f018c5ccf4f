/*
 * Checks how a window answers hit tests when its edges must not resize it. The mapping
 * fixedBorderHit() is first checked code by code; then a WindowBorder is made for a live window
 * and real WM_NCHITTEST messages are sent to it. The second test works out its expected answers
 * with the same mapping, so it relies on the first to show that the mapping is right. A second
 * window without a WindowBorder serves as the control.
 */
#include <QTest>

#include <QWidget>

#include <windows.h>

#include "windowborder.h"

using namespace zembrel;

// The window's border on Windows: maximising is offered, dragging an edge is not.
class TestWindowBorder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizingEdgesArePlainBorder_data()
    {
        // Hit codes are signed: HTERROR is -2 and has to come through unchanged, hence qintptr.
        QTest::addColumn<qintptr>("defaultHit");
        QTest::addColumn<qintptr>("answered");
        QTest::newRow("left edge") << qintptr(HTLEFT) << qintptr(HTBORDER);
        QTest::newRow("right edge") << qintptr(HTRIGHT) << qintptr(HTBORDER);
        QTest::newRow("top edge") << qintptr(HTTOP) << qintptr(HTBORDER);
        QTest::newRow("top left corner") << qintptr(HTTOPLEFT) << qintptr(HTBORDER);
        QTest::newRow("top right corner") << qintptr(HTTOPRIGHT) << qintptr(HTBORDER);
        QTest::newRow("bottom edge") << qintptr(HTBOTTOM) << qintptr(HTBORDER);
        QTest::newRow("bottom left corner") << qintptr(HTBOTTOMLEFT) << qintptr(HTBORDER);
        QTest::newRow("bottom right corner") << qintptr(HTBOTTOMRIGHT) << qintptr(HTBORDER);
        // HTSIZE is 4, apart from the edges and corners, which run from HTLEFT (10) to
        // HTBOTTOMRIGHT (17), so a test for that range alone would miss it.
        QTest::newRow("size grip") << qintptr(HTSIZE) << qintptr(HTBORDER);
        // From here on the answer equals the input; turning HTCAPTION into HTBORDER, for instance,
        // would stop the window being moved by its title bar.
        QTest::newRow("caption still drags") << qintptr(HTCAPTION) << qintptr(HTCAPTION);
        QTest::newRow("client area") << qintptr(HTCLIENT) << qintptr(HTCLIENT);
        QTest::newRow("maximise box") << qintptr(HTMAXBUTTON) << qintptr(HTMAXBUTTON);
        QTest::newRow("minimise box") << qintptr(HTMINBUTTON) << qintptr(HTMINBUTTON);
        QTest::newRow("close box") << qintptr(HTCLOSE) << qintptr(HTCLOSE);
        QTest::newRow("system menu") << qintptr(HTSYSMENU) << qintptr(HTSYSMENU);
        QTest::newRow("border") << qintptr(HTBORDER) << qintptr(HTBORDER);
        QTest::newRow("outside") << qintptr(HTNOWHERE) << qintptr(HTNOWHERE);
        QTest::newRow("error") << qintptr(HTERROR) << qintptr(HTERROR);
    }

    void sizingEdgesArePlainBorder()
    {
        QFETCH(qintptr, defaultHit);
        QFETCH(qintptr, answered);
        QCOMPARE(fixedBorderHit(defaultHit), answered);
    }

    // The answer reaches Windows for the window it was made for, and for no
    // other: a hit test sent to each, at every point of its frame, answers
    // what the system says with sizing edges turned to border.
    void theFilterAnswersForItsWindowOnly()
    {
        QWidget window;
        QWidget other;
        window.setGeometry(200, 200, 300, 200);
        other.setGeometry(600, 200, 300, 200);
        window.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // Declared after the window it is given, so it is destroyed first.
        const WindowBorder border(window);

        int sizingPoints = 0;
        for (QWidget* shown : {&window, &other}) {
            const auto hwnd = reinterpret_cast<HWND>(shown->winId());
            RECT frame;
            QVERIFY(GetWindowRect(hwnd, &frame));
            // A RECT's right and bottom lie one pixel outside the window, hence the - 1. The last
            // point is the middle, where no sizing edge is expected.
            const QList<POINT> points = {
                {frame.left, (frame.top + frame.bottom) / 2},
                {frame.right - 1, (frame.top + frame.bottom) / 2},
                {(frame.left + frame.right) / 2, frame.bottom - 1},
                {frame.left, frame.top},
                {frame.right - 1, frame.bottom - 1},
                {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2},
            };
            for (const POINT& at : points) {
                const LPARAM position = MAKELPARAM(at.x, at.y);
                // Calling DefWindowProcW directly skips the window's own procedure and gives the
                // system's plain answer; SendMessageW goes through that procedure, where the
                // answer can be changed.
                const LRESULT system = DefWindowProcW(hwnd, WM_NCHITTEST, 0, position);
                const LRESULT answered = SendMessageW(hwnd, WM_NCHITTEST, 0, position);
                // On a left edge the system says HTLEFT: window must then answer HTBORDER, while
                // other must still answer HTLEFT.
                const LRESULT expected = shown == &window ? fixedBorderHit(system) : system;
                QCOMPARE(answered, expected);
                // Counts real translations, which only window can add to. With none, the
                // comparisons above would pass without having tested the border.
                if (expected != system)
                    ++sizingPoints;
            }
        }
        // Wine, too, gives a window that may be maximised sizing edges.
        QVERIFY2(sizingPoints > 0, "no point of the frame was a sizing edge to the system");
    }
};

QTEST_MAIN(TestWindowBorder)
#include "tst_windowborder.moc"
