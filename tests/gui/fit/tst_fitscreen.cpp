// The window on a screen too small for it as laid out: run once per screen
// that the test's registration names (a 1024x768 screen, and a 1600x1000 one
// at a scale of 2, 800x500 to Qt). A third registration runs the last test
// alone, with both screens side by side.

#include <QLabel>
#include <QScreen>
#include <QTest>

#include "../mainlayout.h"
#include "../windowfixture.h"
#include "layoutscale.h"
#include "reellayer.h"

class TestFitScreen : public QObject, private WindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpFixture());
        openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanupTestCase() { closeWindow(); }

    void wholeWindowLiesOnTheScreen()
    {
        const QRect area = m_form->screen()->availableGeometry();
        const zembrel::LayoutScale& layout = m_form->layoutScale();
        QVERIFY2(layout.scale() < 1, qPrintable(QString::number(layout.scale())));
        QVERIFY2(area.contains(m_form->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2 window on a %3x%4 area")
                                .arg(m_form->frameGeometry().width())
                                .arg(m_form->frameGeometry().height())
                                .arg(area.width())
                                .arg(area.height())));
        // It uses the room there is: a hundredth more would not fit.
        const QSize frame = m_form->frameGeometry().size() - m_form->size();
        const QSize bigger = layout.layoutFormSize() * (layout.scale() + 0.01) + frame;
        QVERIFY(bigger.width() > area.width() || bigger.height() > area.height());
    }

    void elementsKeepTheirPlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("laidOut");
        for (const char* name : {"Image1", "Image2", "Edit1", "StaticText1"})
            QTest::newRow(name) << name << layoutRow(name).geometry;
    }
    void elementsKeepTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, laidOut);
        const zembrel::LayoutScale& layout = m_form->layoutScale();
        QWidget* widget = element(qPrintable(name));
        QCOMPARE(layout.layoutGeometry(*widget), laidOut);
        QCOMPARE(widget->geometry(), layout.scaled(laidOut));
    }

    void captionsKeepTheirTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pre-password") << "Label2"
                                      << "Pre-Password";
        QTest::newRow("final password") << "Label4"
                                        << "Final Password";
        QTest::newRow("digits score") << "Label10"
                                      << "N:";
    }
    void captionsKeepTheirTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        auto* label = element<QLabel>(qPrintable(name));
        QCOMPARE(label->text(), caption);
        // In letters of the layout's 17 pixels at the window's scale, and
        // sized to the text in them.
        QCOMPARE(label->font().pixelSize(), m_form->layoutScale().scaled(17));
        QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(caption));
    }

    void picturesAreDrawnAtTheSizeShown()
    {
        auto* lever = element<QLabel>("Image2");
        const QPixmap picture = lever->pixmap();
        QCOMPARE(picture.devicePixelRatio(), lever->devicePixelRatioF());
        // Rounded once for the picture and once for the element's edges.
        const QSizeF shown = picture.deviceIndependentSize();
        QVERIFY(std::abs(shown.width() - lever->width()) <= 1);
        QVERIFY(std::abs(shown.height() - lever->height()) <= 1);
    }

    void leverPullsAtItsScaledPlace()
    {
        QVERIFY(pull(QStringLiteral("Ab3")));
        QVERIFY(m_errors.isEmpty());
        const QString password = text("Label1");
        QCOMPARE(password.size(), 10);
        QVERIFY(password.startsWith(QLatin1String("Ab3")));
    }

    void reelClicksFindTheirReels()
    {
        const QString before = text("Label1");
        clickReel(1);
        clickReel(3);
        const QString after = text("Label1");
        QCOMPARE(after.at(0), before.at(2));
        QCOMPARE(after.at(2), before.at(0));
    }

    // Moved to a screen of another size and pixel ratio and back, the window
    // is fitted to it and stays there, shows the layout's pictures and the
    // glyphs already on the reels as drawn for its ratio, and keeps the
    // password, its captions sized to their texts in the new letters.
    void takenToAnotherScreen()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("run by the registration with two screens");
        QVERIFY(pull(QStringLiteral("Ab3")));
        const QString password = text("Label1");
        QCOMPARE(password.size(), 10);
        QScreen* first = m_form->screen();
        QScreen* other = screens.at(screens.at(0) == first ? 1 : 0);
        QVERIFY(other->devicePixelRatio() != first->devicePixelRatio());
        for (QScreen* screen : {other, first}) {
            m_form->move(screen->availableGeometry().topLeft() + QPoint(40, 30));
            QTRY_COMPARE(m_form->screen(), screen);
            // Refitted, it stays on the screen it was taken to.
            QVERIFY(screen->availableGeometry().contains(m_form->frameGeometry()));
            // The pictures follow the window's own ratio. Qt 6.4 gives it the
            // screen's at once; Qt 6.8's offscreen platform leaves it as it was.
            const qreal ratio = m_form->devicePixelRatioF();
            QCOMPARE(element<QLabel>("Image2")->pixmap().devicePixelRatio(), ratio);
            for (int reel = 1; reel <= 10; ++reel)
                QCOMPARE(m_form->reelLayer()->reelPicture(reel).devicePixelRatio(), ratio);
            QCOMPARE(text("Label1"), password);
            for (const char* name : {"Label1", "Label4", "Label5", "lblscore"}) {
                const auto* caption = element<QLabel>(name);
                QCOMPARE(caption->width(),
                         std::max(5, caption->fontMetrics().horizontalAdvance(caption->text())));
            }
        }
        QVERIFY(m_errors.isEmpty());
    }
};

QTEST_MAIN(TestFitScreen)
#include "tst_fitscreen.moc"
