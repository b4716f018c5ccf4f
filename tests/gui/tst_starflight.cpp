/*
 * Checks the flight of three stars that starts when a reel stops on 7 and moves them once for each
 * tick of Timer1 until the eighth tick ends it. Most tests pull the lever in the real window, move
 * the clock on by hand with tick() and compare the labels with flightPositions(), which works out
 * each place from the reel's x and the number of ticks. Others look at a second pull during a
 * flight, or at a start that fails because a file is missing. One test drives a StarFlight
 * directly, on plain labels.
 */
#include <QTest>

#include <array>

#include <QDir>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "errorbox.h"
#include "layoutscale.h"
#include "pictureloader.h"
#include "soundplayer.h"
#include "starflight.h"
#include "tform1.h"
#include "windowfixture.h"

using namespace zembrel;

namespace {

// Where the stars stand after tick k of a flight from the reel at x.
QList<QPoint> flightPositions(int x, int k)
{
    // In the order of stars(). From x = 544, two ticks give (604, 69), (484, 69) and (520, 73).
    return {QPoint(x + 30 * k, 93 - 12 * k), QPoint(x - 30 * k, 93 - 12 * k),
            QPoint(x - 12 * k, 93 - 10 * k)};
}

// A pre-password that stops reel `reel`, and only it, on "7".
QString sevenOn(int reel)
{
    // The letters a to j hold no 7 and fill all ten reels, so nothing is left to chance:
    // sevenOn(5) is "abcd7fghij". Reels count from 1 to 10, and a number outside that would index
    // past the string.
    QString prePassword = QStringLiteral("abcdefghij");
    prePassword[reel - 1] = u'7';
    return prePassword;
}

} // namespace

// The lucky-seven stars in the real window, on a clock the test moves on a
// tick at a time.
class TestStarFlight : public QObject, private WindowFixture
{
    Q_OBJECT

    ClockTimer* timer() const { return m_form->findChild<ClockTimer*>(QStringLiteral("Timer1")); }
    QList<QLabel*> stars() const
    {
        // flightPositions() and the numbering of goldStar() follow this order, so a change here
        // has to be made there too.
        return {element<QLabel>("Image3"), element<QLabel>("Image4"), element<QLabel>("Image5")};
    }
    QList<QPoint> starPositions() const
    {
        QList<QPoint> positions;
        for (const QLabel* star : stars())
            positions.append(star->pos());
        return positions;
    }
    QList<QImage> starPictures() const
    {
        QList<QImage> pictures;
        // One common format, so that comparisons turn on the pixels and not on how each picture is
        // stored. An empty pixmap gives a null image and stays null, which the checks for empty
        // stars rely on.
        for (const QLabel* star : stars())
            pictures.append(star->pixmap().toImage().convertToFormat(QImage::Format_ARGB32));
        return pictures;
    }

    // Exactly one interval, so a running timer fires once and a stopped one not at all.
    void tick() { m_clock.advance(timer()->interval()); }

    static QImage goldStar(int number)
    {
        // The label shows its picture with the bottom left colour made see-through, so the
        // expected picture has to go through the same step.
        return withBottomLeftTransparent(loadPicture(starAsset(number)));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpFixture()); }

    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void flight_data()
    {
        // The outer reels send a star out of the window. From reel 1 the second star ends at 120 -
        // 240 = -120, and from reel 10 the first ends at 1074 + 240 = 1314.
        QTest::addColumn<int>("reel");
        QTest::newRow("reel 1: the middle star leaves on the left") << 1;
        QTest::newRow("reel 5: all in sight") << 5;
        QTest::newRow("reel 10: the big star leaves on the right") << 10;
    }

    void flight()
    {
        QFETCH(int, reel);
        // Reel 1 is at 120 and the reels are 106 apart, so reel 5 is at 120 + 4 * 106 = 544.
        const int x = toprow + reelPitch * (reel - 1);
        QVERIFY(pull(sevenOn(reel)));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        QCOMPARE(m_form->gameState().luckyseven, reel);
        // The pull ends with the stars at their starting places, before the first tick.
        QCOMPARE(starPositions(), flightPositions(x, 0));
        QCOMPARE(starPictures(), (QList<QImage>{goldStar(1), goldStar(2), goldStar(3)}));
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(),
                 QStringLiteral("Lucky_seven.wav"));
        QVERIFY(timer()->isActive());

        for (int k = 1; k <= 8; ++k) {
            tick();
            QCOMPARE(starPositions(), flightPositions(x, k));
            // The tick that makes the last move also stops the timer, so it is already inactive at
            // k = 8.
            QCOMPARE(timer()->isActive(), k < 8);
        }
        // Resting where the eighth tick left them, empty.
        for (const QImage& picture : starPictures())
            QVERIFY(picture.isNull());
        // Eight steps written out as plain numbers, as a check on flightPositions() itself: 93 - 8
        // * 12 = -3 and 93 - 8 * 10 = 13.
        const QList<QPoint> resting{{x + 240, -3}, {x - 240, -3}, {x - 96, 13}};
        QCOMPARE(starPositions(), resting);

        // A later spin without a 7 starts nothing: they stay at rest.
        QVERIFY(pull(QStringLiteral("abcdefghij")));
        QVERIFY(!timer()->isActive());
        tick();
        QCOMPARE(starPositions(), resting);
    }

    // The flight's own account of itself, on stars of a bare window: from
    // the start it flies with its stars see-through, and the tick that ends
    // it leaves it at rest, the stars empty and no longer see-through.
    void flightEndsAtRest()
    {
        // The window owns the labels. Declared first, it is destroyed last, so the labels outlive
        // the flight that points to them.
        QWidget window;
        const std::array<QLabel*, 3> labels{new QLabel(&window), new QLabel(&window),
                                            new QLabel(&window)};
        LayoutScale layout(window);
        SoundPlayer player;
        StarFlight flight(labels, &player, layout);
        QVERIFY(!flight.isFlying());
        flight.start(toprow, topcol);
        int ticks = 0;
        // The state is checked ahead of each tick, so also right after start(). tick() returns
        // true when it ends the flight, and the limit of 20 keeps a flight that never ends from
        // hanging the test.
        do {
            QVERIFY(flight.isFlying());
            for (int star = 0; star < 3; ++star)
                QVERIFY(flight.isTransparent(star));
            ++ticks;
        } while (!flight.tick() && ticks < 20);
        QCOMPARE(ticks, 8);
        QVERIFY(!flight.isFlying());
        for (int star = 0; star < 3; ++star) {
            QVERIFY(!flight.isTransparent(star));
            QVERIFY(labels[star]->pixmap().isNull());
        }
    }

    void newSevenRestartsTheFlight()
    {
        QVERIFY(pull(sevenOn(5)));
        for (int k = 1; k <= 3; ++k)
            tick();
        // Comes three ticks into the first flight. The new one must start from reel 1 and last a
        // full eight ticks, not the five that were left.
        QVERIFY(pull(sevenOn(1)));
        QCOMPARE(starPositions(), flightPositions(toprow, 0));
        QVERIFY(timer()->isActive());
        for (int k = 1; k <= 8; ++k) {
            tick();
            QCOMPARE(starPositions(), flightPositions(toprow, k));
            QCOMPARE(timer()->isActive(), k < 8);
        }
    }

    void spinWithoutASevenLetsTheFlightGoOn()
    {
        QVERIFY(pull(sevenOn(5)));
        tick();
        QVERIFY(pull(QStringLiteral("abcdefghij")));
        // Still one tick along: the time the pull took on the clock has not moved the stars.
        QCOMPARE(starPositions(), flightPositions(544, 1));
        QVERIFY(timer()->isActive());
        tick();
        QCOMPARE(starPositions(), flightPositions(544, 2));
    }

    void flightStandsStillDuringAPull_data()
    {
        QTest::addColumn<QString>("prePassword");
        QTest::addColumn<int>("x");     // the reel the stars fly from after the pull
        QTest::addColumn<int>("ticks"); // ticks of that flight before the pull ended
        // The first row keeps the old flight, which had one tick behind it at x = 544. The second
        // starts a new one at x = 120 with none.
        QTest::newRow("no 7: the flight goes on where it stood") << "abcdefghij" << 544 << 1;
        QTest::newRow("a 7 on reel 1: a new flight, after the pull") << sevenOn(1) << 120 << 0;
    }

    void flightStandsStillDuringAPull()
    {
        QFETCH(QString, prePassword);
        QFETCH(int, x);
        QFETCH(int, ticks);
        QVERIFY(pull(sevenOn(5)));
        tick();
        // Types and clicks here without going through pull(), so that the window can be looked at
        // while the pull is under way.
        element<QLineEdit>("Edit1")->setText(prePassword);
        QTest::mouseClick(element("Image2"), Qt::LeftButton);
        QVERIFY(m_form->isPulling());
        // Longer than a whole flight of eight ticks at 100 ms, so a star timer left running could
        // not go unnoticed.
        m_clock.advance(std::chrono::seconds(1));
        QVERIFY(m_form->isPulling());
        QVERIFY2(!timer()->isActive(), "the star timer runs during the pull");
        QCOMPARE(starPositions(), flightPositions(544, 1));
        QVERIFY(finishPull());
        QVERIFY(m_errors.isEmpty());

        // Once the pull has ended, the flight goes on and ends as it would have.
        QCOMPARE(starPositions(), flightPositions(x, ticks));
        QVERIFY(timer()->isActive());
        // Counts on from the ticks already made, so the first row has seven left and the second
        // all eight.
        for (int k = ticks + 1; k <= 8; ++k) {
            tick();
            QCOMPARE(starPositions(), flightPositions(x, k));
            QCOMPARE(timer()->isActive(), k < 8);
        }
        QCOMPARE(starPositions(), (QList<QPoint>{{x + 240, -3}, {x - 240, -3}, {x - 96, 13}}));
        for (const QImage& picture : starPictures())
            QVERIFY(picture.isNull());
    }

    void starsShowTheDrumThrough()
    {
        QVERIFY(pull(sevenOn(5)));
        QLabel* big = element<QLabel>("Image3");
        // The same scene is grabbed with and without the stars, so each pixel can be compared with
        // the drum behind it.
        const QImage withStars = m_form->grab().toImage();
        for (QLabel* star : stars())
            star->hide();
        const QImage drumOnly = m_form->grab().toImage();

        // The corner pixel has the see-through colour; the middle is gold.
        const QPoint corner = big->geometry().bottomLeft();
        const QPoint middle = big->geometry().center();
        QCOMPARE(withStars.pixelColor(corner), drumOnly.pixelColor(corner));
        // Taking off the label's position turns the window point into a point of the picture.
        QCOMPARE(withStars.pixelColor(middle),
                 loadPicture(starAsset(1)).pixelColor(middle - big->pos()));
        // Without this, a drum of the same colour at that point would let the check above pass
        // with no star drawn.
        QVERIFY(withStars.pixelColor(middle) != drumOnly.pixelColor(middle));
    }

    void failedStart_data()
    {
        // The rows follow the order of a start: the sound first, then the pictures one star at a
        // time. A missing file stops it there, and stars already given a new picture keep it.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("goldStars"); // stars that got their new picture
        QTest::newRow("the sound: no new picture") << "Lucky_seven.wav" << 0;
        QTest::newRow("the first star's picture") << "font/goldstar1.bmp" << 0;
        QTest::newRow("the third star's picture: two new pictures") << "font/goldstar3.bmp" << 2;
    }

    void failedStart()
    {
        QFETCH(QString, missing);
        QFETCH(int, goldStars);
        const QList<QImage> before = starPictures();
        QVERIFY(m_assets->remove(missing));
        QVERIFY(pull(sevenOn(5)));

        QCOMPARE(m_errors.size(), 1);
        // The message names the file with the platform's separators, a backslash on Windows.
        QVERIFY2(m_errors[0].contains(QDir::toNativeSeparators(missing)), qPrintable(m_errors[0]));
        // The stars are moved to the reel even when the sound is missing, so placing them comes
        // before anything that can fail.
        QCOMPARE(starPositions(), flightPositions(544, 0));
        const QList<QImage> after = starPictures();
        for (int star = 0; star < 3; ++star) {
            if (star < goldStars)
                QCOMPARE(after[star], goldStar(star + 1));
            else
                QCOMPARE(after[star].isNull(), before[star].isNull());
        }
        QVERIFY(!timer()->isActive());
    }

    void failedStartLetsAFlightUnderWayGoOn()
    {
        QVERIFY(pull(sevenOn(1)));
        tick();
        tick();
        QVERIFY(m_assets->remove(QStringLiteral("font/goldstar2.bmp")));
        // The failed start has still moved the stars to reel 10, at 120 + 9 * 106 = 1074, and set
        // the count back: the flight under way goes on from there for eight ticks, not the six it
        // had left.
        QVERIFY(pull(sevenOn(10)));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(timer()->isActive());
        for (int k = 1; k <= 8; ++k) {
            tick();
            QCOMPARE(starPositions(), flightPositions(1074, k));
        }
        QVERIFY(!timer()->isActive());
    }
};

QTEST_MAIN(TestStarFlight)
#include "tst_starflight.moc"
