/*
 * Checks the program's small pure calculations without opening a window: where the reels stand and
 * which one a click hits, the character set and the unbiased draw from it, the text of an error
 * box, and the placing of a window on a desktop. Tests that need a reel table build and initialise
 * their own, so no state passes between them and they can run in any order. The table-driven ones
 * get their input from the slot of the same name ending in _data, which Qt Test runs first.
 */
#include <QTest>

#include "error.h"
#include "gamestate.h"
#include "placement.h"
#include "randomchar.h"
#include "reelmodel.h"

#include <array>
#include <cmath>
#include <deque>

using namespace zembrel;

class TestReelModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The places themselves are checked against the window's layout table
    // (tests/layout.json); here, that the table of reels follows them.
    void reelTableStandsAtTheFixedPlaces()
    {
        ReelTable spreel;
        initReelTable(spreel);
        for (int i = 1; i <= reelCount; ++i) {
            // The pitch is counted from reel 1, so its x is toprow itself and reel 10's is toprow
            // + 9 * reelPitch. Despite the names, toprow is a horizontal position and topcol a
            // vertical one.
            QCOMPARE(spreel[i].x, toprow + reelPitch * (i - 1));
            QCOMPARE(spreel[i].y, topcol);
            QCOMPARE(spreel[i].value, 0);
        }
    }

    void reelAt_data()
    {
        QTest::addColumn<int>("clientX");
        QTest::addColumn<int>("reel");
        // A band includes its right end, so this x still hits the last reel and end + 1 is the
        // first miss. Reel 1 also owns its left edge, having no lower neighbour to claim it; 0
        // means no reel.
        const int end = toprow + reelPitch * reelCount; // the last band's right end
        QTest::newRow("left of every band") << toprow - 1 << 0;
        QTest::newRow("left edge of reel 1") << toprow << 1;
        QTest::newRow("shared edge belongs to the lower reel") << toprow + reelPitch << 1;
        QTest::newRow("just past the shared edge") << toprow + reelPitch + 1 << 2;
        QTest::newRow("middle of reel 5") << toprow + reelPitch * 4 + reelPitch / 2 << 5;
        QTest::newRow("right end of reel 10's band") << end << 10;
        QTest::newRow("right of every band") << end + 1 << 0;
    }

    void reelAt()
    {
        QFETCH(int, clientX);
        QFETCH(int, reel);
        ReelTable spreel;
        initReelTable(spreel);
        // The qualifier is needed: inside the class, plain reelAt names this test slot, which
        // hides the function under test.
        QCOMPARE(zembrel::reelAt(spreel, clientX), reel);
    }

    void passcharsAreThePrintablesWithoutD()
    {
        // Codes 33 to 126 are 94 characters; leaving out "d" makes 93. The draw test below relies
        // on the same count.
        QCOMPARE(Passchars.size(), std::size_t(93));
        QCOMPARE(Passchars.front(), '!');
        QCOMPARE(Passchars.back(), '~');
        // Entry t holds code 32 + t up to "c", then 33 + t.
        for (std::size_t t = 1; t <= 93; ++t)
            QCOMPARE(int(Passchars[t - 1]), t <= 67 ? 32 + int(t) : 33 + int(t));
        QVERIFY(Passchars.find('d') == std::string_view::npos);
    }

    void uniformBelowRejectsTheBiasedTopWords()
    {
        // 2^32 = 46,182,444 * 93 + 4: the top 4 words would favour 0 to 3.
        std::deque<quint32> words = {0xFFFFFFFFu, 0xFFFFFFFCu, 0xFFFFFFFBu};
        // Hands out the scripted words in order. The queue holds three, and front() on an empty
        // deque is undefined, so uniformBelow must accept the third word at the latest.
        const auto next = [&words] {
            const quint32 w = words.front();
            words.pop_front();
            return w;
        };
        // Words from 0xFFFFFFFC up must be redrawn, so the first two are refused. 0xFFFFFFFB is
        // 46,182,444 * 93 - 1, whose remainder by 93 is 92. The empty queue then proves that both
        // refusals took a new word.
        QCOMPARE(uniformBelow(93, next), 92u); // the last word accepted is the top of a full run
        QVERIFY(words.empty());
    }

    void randomPasscharIsUniform()
    {
        // Chi-square with 92 degrees of freedom: 172 is exceeded by chance
        // less than once in a million runs.
        constexpr int perChar = 2000;
        constexpr int draws = 93 * perChar;
        std::array<int, 128> counts{};
        for (int n = 0; n < draws; ++n) {
            const char16_t c = randomPasschar().unicode();
            // The range test has to come first: it keeps the narrowing to char exact. A failed
            // check returns from the test, so counts is not indexed beyond its 128 entries.
            QVERIFY2(c < 128 && Passchars.find(char(c)) != std::string_view::npos,
                     "drawn character is not in the set");
            ++counts[c];
        }
        double chiSquare = 0;
        for (char c : Passchars) {
            // A character drawn 2100 times instead of 2000 adds 100 * 100 / 2000 = 5 to the sum.
            const double d = counts[uchar(c)] - perChar;
            chiSquare += d * d / perChar;
        }
        QCOMPARE(counts['d'], 0);
        QVERIFY2(chiSquare < 172.0, qPrintable(QString::number(chiSquare)));
    }

    void reelTableTextIsTheReelsLeftToRight()
    {
        ReelTable spreel;
        initReelTable(spreel);
        // Ten characters, one per reel. The space and the é are outside Passchars, so this also
        // shows that text() turns back whatever code a reel holds, not just codes that can be
        // drawn.
        const QString password = QStringLiteral("a&7 é~Zq0!");
        for (int i = 1; i <= reelCount; ++i)
            spreel[i].value = password[i - 1].unicode();
        QCOMPARE(spreel.text(), password);
    }

    // The rows fix the rule as a comparison with the full stop's code, 46: a last character above
    // it gets a full stop added, one at or below it does not. Hence "/" (47) gains one, while "!"
    // (33), space (32) and line break (10) do not. Empty text stays empty.
    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ends in a letter") << "Cannot open clipboard"
                                          << "Cannot open clipboard.";
        QTest::newRow("ends in a digit") << "Error 5"
                                         << "Error 5.";
        QTest::newRow("ends in a full stop") << "Bitmap image is not valid."
                                             << "Bitmap image is not valid.";
        QTest::newRow("ends in an exclamation mark") << "Stop!"
                                                     << "Stop!";
        QTest::newRow("ends in a space") << "Trailing "
                                         << "Trailing ";
        QTest::newRow("ends in a line break") << "Two\nlines\n"
                                              << "Two\nlines\n";
        QTest::newRow("ends in a slash, just above the full stop") << "a/b/"
                                                                   << "a/b/.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(zembrel::errorBoxText(message), shown);
    }

    void centredTopLeft_data()
    {
        QTest::addColumn<QRect>("desktop");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("topLeft");
        // Half the spare room on each axis: (1920 - 1288) / 2 = 316 and (1080 - 730) / 2 = 175.
        QTest::newRow("one monitor")
            << QRect(0, 0, 1920, 1080) << QSize(1288, 730) << QPoint(316, 175);
        QTest::newRow("two monitors side by side")
            << QRect(0, 0, 3840, 1080) << QSize(1288, 730) << QPoint(1276, 175);
        // The desktop's own left is added to the offset: -1920 + 1276 = -644. A negative answer is
        // valid here, so the result cannot simply be limited to zero or more.
        QTest::newRow("desktop starting left of the origin")
            << QRect(-1920, 0, 3840, 1080) << QSize(1288, 730) << QPoint(-644, 175);
        // Centring would give -132 and -65; the corner is held at the desktop's instead, so that
        // the window's top left stays reachable.
        QTest::newRow("desktop smaller than the window")
            << QRect(0, 0, 1024, 600) << QSize(1288, 730) << QPoint(0, 0);
    }

    void centredTopLeft()
    {
        QFETCH(QRect, desktop);
        QFETCH(QSize, outer);
        QFETCH(QPoint, topLeft);
        QCOMPARE(zembrel::centredTopLeft(desktop, outer), topLeft);
    }

    void keptInside_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QPoint>("topLeft");
        // Spans x 1920 to 3286 and y 0 to 728, ends excluded. Starting away from x = 0 exposes
        // code that forgets to add the area's left.
        const QRect laptop(1920, 0, 1366, 728);
        QTest::newRow("inside already") << laptop << QRect(2000, 10, 800, 500) << QPoint(2000, 10);
        // 3286 - 800 = 2486 and 728 - 500 = 228. These come from left + width; QRect::right() is
        // one less and would put the window a pixel off.
        QTest::newRow("over the right and bottom edges")
            << laptop << QRect(2800, 400, 800, 500) << QPoint(2486, 228);
        QTest::newRow("over the left edge, from the monitor beside")
            << laptop << QRect(1500, 100, 800, 500) << QPoint(1920, 100);
        // Right and left limits contradict each other here: 3286 - 1400 = 1886 lies left of the
        // area. The left and top limits must win, so they have to be applied last.
        QTest::newRow("larger than the area")
            << laptop << QRect(2000, 100, 1400, 800) << QPoint(1920, 0);
    }

    void keptInside()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, outer);
        QFETCH(QPoint, topLeft);
        QCOMPARE(zembrel::keptInside(area, outer), topLeft);
    }
};

// Supplies main() with a core application and no GUI. The .moc include has to follow because a
// class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestReelModel)
#include "tst_reelmodel.moc"
