#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include "tfrmabout.h"
#include "windowfixture.h"

using namespace zembrel;

namespace {

// A desktop's dark colour scheme, as a user's settings would hand it to the
// application before any window is made.
QPalette darkScheme()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

QString colourName(const QColor& colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

} // namespace

// The pictures stand on the light grey of a standard scheme. On a dark one the
// window must not show them as light boxes, nor the stars as black ones.
class TestDarkScheme : public QObject, private WindowFixture
{
    Q_OBJECT

    QImage window() const { return m_form->grab().toImage(); }

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setPalette(darkScheme());
        QVERIFY(setUpFixture());
    }

    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // Each window fills its own background with the standard button face;
    // the system, which fills a window with its window colour, is given the
    // same face, so that neither shows the desktop's dark colour.
    void backgroundIsTheButtonFace_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("main window") << false;
        QTest::newRow("About window") << true;
    }

    void backgroundIsTheButtonFace()
    {
        QFETCH(bool, about);
        QWidget* shown = about ? static_cast<QWidget*>(m_form->aboutWindow()) : m_form.get();
        QVERIFY(shown->autoFillBackground());
        QCOMPARE(shown->backgroundRole(), QPalette::Button);
        for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Window})
            QCOMPARE(shown->palette().color(role), QColor(240, 240, 240));
        // A corner where no element lies.
        QCOMPARE(shown->grab().toImage().pixelColor(shown->width() - 3, 3), QColor(240, 240, 240));
    }

    // Pairs of points a few pixels apart, one on a picture's flat background
    // and one on the window beside it: they must show the same colour.
    void noBoxAroundPictures_data()
    {
        QTest::addColumn<QPoint>("onPicture");
        QTest::addColumn<QPoint>("beside");
        QTest::newRow("reel window, top-left corner") << QPoint(50, 59) << QPoint(45, 54);
        QTest::newRow("reel window, bottom edge") << QPoint(600, 376) << QPoint(600, 382);
        QTest::newRow("reel window, left edge") << QPoint(52, 200) << QPoint(44, 200);
        QTest::newRow("lever, right edge") << QPoint(1254, 300) << QPoint(1260, 300);
        QTest::newRow("lever, bottom edge") << QPoint(1240, 378) << QPoint(1240, 384);
        QTest::newRow("big star's square at start") << QPoint(510, 595) << QPoint(500, 585);
    }

    void noBoxAroundPictures()
    {
        QFETCH(QPoint, onPicture);
        QFETCH(QPoint, beside);
        const QImage shown = window();
        QVERIFY2(shown.pixelColor(onPicture) == shown.pixelColor(beside),
                 qPrintable(colourName(shown.pixelColor(onPicture)) + QStringLiteral(" against ") +
                            colourName(shown.pixelColor(beside))));
    }

    // Where a flying star's see-through colour lies, the drum shows through.
    void starsShowTheDrumThrough()
    {
        QVERIFY(pull(QStringLiteral("abcd7fghij")));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        const QList<QLabel*> stars = {element<QLabel>("Image3"), element<QLabel>("Image4"),
                                      element<QLabel>("Image5")};
        const QImage withStars = window();
        for (QLabel* star : stars)
            star->hide();
        const QImage drumOnly = window();
        for (QLabel* star : stars) {
            // The corners lie outside the star's points, on its see-through colour.
            const QRect box = star->geometry();
            for (const QPoint corner : {box.topLeft(), box.bottomLeft(), box.topRight()}) {
                QVERIFY2(withStars.pixelColor(corner) == drumOnly.pixelColor(corner),
                         qPrintable(star->objectName() + QStringLiteral(" shows ") +
                                    colourName(withStars.pixelColor(corner))));
            }
        }
    }
};

QTEST_MAIN(TestDarkScheme)
#include "tst_darkscheme.moc"
