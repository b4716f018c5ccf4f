/*
 * Pulls the lever in the real window and compares what it then shows with the game state behind
 * it. The stopped pulls bring out the order of one pull: lever frames, clearing of the last
 * result, spin sound, spin frames, verdict, the reels from left to right, and then the total.
 * Tests take files out of m_assets or damage one to stop the pull at a chosen step, then check
 * what was done before it and what was left alone. Messages are read from m_errors, and init() and
 * cleanup() open and close a window around each test.
 */
#include <QTest>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>

#include "assetcatalogue.h"
#include "error.h"
#include "pictureloader.h"
#include "reellayer.h"
#include "soundplayer.h"
#include "tform1.h"
#include "windowfixture.h"

using namespace zembrel;

// Lever pulls and spins in the real window, against a copy of the asset folder,
// with frames shown at full speed.
class TestSpin : public QObject, private WindowFixture
{
    Q_OBJECT

    QList<QColor> codeColours() const
    {
        // Takes one colour for each line of the pane, that of the line's first fragment, in
        // document order. An empty pane gives an empty list, because the one block a document
        // still has then holds no text.
        QList<QColor> colours;
        const QTextDocument* document = element<QTextEdit>("RichEdit1")->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // A block without text has no first fragment to ask for a colour.
            if (!block.text().isEmpty())
                colours.append(block.begin().fragment().charFormat().foreground().color());
        }
        return colours;
    }

private Q_SLOTS:
    // QtTest runs none of the tests below when this check fails.
    void initTestCase() { QVERIFY(setUpFixture(Accessibility::Installed)); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void finalPassword_data()
    {
        // The lengths 0, 3 and 10 leave ten, seven and no reels to chance. The last row also has a
        // space and a letter beyond ASCII, so typed characters outside the random set must reach
        // the reels unchanged.
        QTest::addColumn<QString>("prePassword");
        QTest::newRow("empty: ten random reels") << "";
        QTest::newRow("three characters, then random") << "abc";
        QTest::newRow("ten characters, nothing random") << "Zq!0 d~é&x";
    }

    void finalPassword()
    {
        // Follows one pull to its end and checks each place where the password or its outcome
        // shows up: label, reels, pictures, pane, lever, verdict, total and sound.
        QFETCH(QString, prePassword);
        QVERIFY(pull(prePassword));
        // An unexpected message is printed with the failure, which tells more than the comparisons
        // below would.
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));

        const QString password = text("Label1");
        QCOMPARE(password.size(), 10);
        QVERIFY(password.startsWith(prePassword));
        // Starts behind the typed characters, which need not be in Passchars: "abc" has indexes 3
        // to 9 checked, and ten typed characters have none. The test on unicode() is needed as
        // well, since toLatin1() turns a character outside Latin-1 into 0.
        for (qsizetype i = prePassword.size(); i < 10; ++i)
            QVERIFY2(Passchars.find(password[i].toLatin1()) != std::string_view::npos &&
                         password[i].unicode() < 127,
                     "a random reel drew outside the set");
        // The label and the reels hold the password separately, so both are compared.
        QCOMPARE(state().spreel.text(), password);

        // Every reel shows its character's glyph.
        for (int i = 1; i <= reelCount; ++i)
            QCOMPARE(m_form->reelLayer()->reelPicture(i),
                     loadPicture(glyphAsset(password[i - 1].unicode())));
        // After the pull: the pane hidden and empty, the lever at rest, the verdict shown.
        QVERIFY(element("RichEdit1")->isHidden());
        QVERIFY(element<QTextEdit>("RichEdit1")->document()->isEmpty());
        QCOMPARE(element<QLabel>("Image2")->pixmap().toImage(), loadPicture(leverFrameAsset(1)));
        // The random reels may or may not make up a word that counts as found, so either verdict
        // will do; what matters is that one was given.
        QVERIFY(text("Label3") == "Dictionary Found" || text("Label3") == "Dictionary Bonus");
        QCOMPARE(text("lblscore"), QString::number(state().Score));
        // A random "7" starts the stars, whose sound takes over the player.
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(),
                 state().luckyseven ? QStringLiteral("Lucky_seven.wav")
                                    : QStringLiteral("180153351-slot-machine-spin-loop-01.wav"));
        QCOMPARE(state().swapone, 0);
        QCOMPARE(state().swaptwo, 0);
    }

    void luckySeven_data()
    {
        // luckyseven counts reels from 1, so 0 is free to mean that no reel shows a 7. In
        // "7a7b7c7d7e" the sevens stand on reels 1, 3, 5, 7 and 9, and the last one counts.
        QTest::addColumn<QString>("prePassword");
        QTest::addColumn<int>("luckyseven");
        QTest::newRow("several sevens: the highest reel") << "7a7b7c7d7e" << 9;
        QTest::newRow("the last reel") << "abcdefghi7" << 10;
        QTest::newRow("no seven") << "abcdefghij" << 0;
    }

    void luckySeven()
    {
        // Each row fills all ten reels, so no random 7 can change the expected number.
        QFETCH(QString, prePassword);
        QFETCH(int, luckyseven);
        QVERIFY(pull(prePassword));
        QCOMPARE(state().luckyseven, luckyseven);
    }

    void nudgeShownAboveSevenHundredAndNeverHiddenBySpins()
    {
        // "!!!!!!0000" scores 600 and is no common password: 700 with the
        // bonus, which is not above 700.
        QVERIFY(pull(QStringLiteral("!!!!!!0000")));
        QCOMPARE(text("Label3"), QStringLiteral("Dictionary Bonus"));
        QCOMPARE(state().Score, 700);
        // 700 is the edge of the rule: were the button shown from 700 on, instead of above it,
        // this check would fail.
        QVERIFY(element("btnudge")->isHidden());

        QVERIFY(pull(QStringLiteral("1234567891")));
        // The score is checked ahead of the button here and below. If the scoring changed, the
        // test would then fail at its premise and not pass or fail for another reason.
        QVERIFY(state().Score > 700);
        QVERIFY(!element("btnudge")->isHidden());

        // The same window goes on with a low score; the button shown by the pull before must stay.
        QVERIFY(pull(QStringLiteral("abcdefghij")));
        QVERIFY(state().Score <= 700);
        QVERIFY(!element("btnudge")->isHidden());
    }

    void absentClassesLeaveTheirLabelsEmpty()
    {
        // Digits, marks and capitals but no small letter, so Label7 has nothing to show.
        QVERIFY(pull(QStringLiteral("1!A1!A1!A1")));
        QCOMPARE(text("Label7"), QStringLiteral(""));
        QVERIFY(!text("Label9").isEmpty());

        // Only small letters this time. Label9 had text after the first pull, so finding it empty
        // now also shows that a pull clears what the last one left.
        QVERIFY(pull(QStringLiteral("abcdefghij")));
        QCOMPARE(text("Label7"), QStringLiteral("550"));
        for (const char* absent : {"Label9", "Label11", "Label13"})
            QCOMPARE(text(absent), QString());
    }

    void pullDisarmsTheNudge()
    {
        // A score above 700 is needed first, because that is what brings up the button to click.
        QVERIFY(pull(QStringLiteral("1234567891")));
        QTest::mouseClick(element("btnudge"), Qt::LeftButton);
        QVERIFY(state().nudge);
        // The seven random characters may score high or low; the button stays shown either way,
        // and only the armed state is dropped.
        QVERIFY(pull(QStringLiteral("abc")));
        QVERIFY(!state().nudge);
        QVERIFY(!element("btnudge")->isHidden());
    }

    void withoutTheLeverSoundThePullIsSilent()
    {
        // Unlike the spin sound in the next test, this file may be missing: no message comes up
        // and the spin runs on to the password.
        QVERIFY(m_assets->remove(QStringLiteral("180153334-slot-machine-pull-lever.wav")));
        QVERIFY(pull(QStringLiteral("abc")));
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(text("Label1").left(3), QStringLiteral("abc"));
    }

    void missingSpinSoundStopsBeforeTheVerdict()
    {
        // A complete pull first, so that what the stopped one clears (score and password) can be
        // told from what it leaves standing (verdict and reels).
        QVERIFY(pull(QStringLiteral("abc")));
        const QString before = text("Label3");
        QVERIFY(m_assets->remove(QStringLiteral("180153351-slot-machine-spin-loop-01.wav")));
        // pull() returns true here although the spin stopped, so its result does not say that the
        // password was completed. The messages and the pane still being shown do.
        QVERIFY(pull(QStringLiteral("xyz")));

        // Compares the whole list, so a second message would fail the test as well as a wrong one.
        QCOMPARE(
            m_errors,
            QStringList{errorBoxText(
                QStringLiteral("Cannot open file \"180153351-slot-machine-spin-loop-01.wav\". ") +
                missingFileReason())});
        QCOMPARE(state().Score, 0);
        QCOMPARE(text("Label1"), QString());
        QCOMPARE(text("Label3"), before);
        QCOMPARE(state().spreel[1].value, int('a')); // the reels keep the last spin's characters
        QVERIFY(!element("RichEdit1")->isHidden());  // the pull did not finish
    }

    void missingSpinFrameStopsBeforeTheVerdict()
    {
        // The spin frames come after the sound is opened and before the verdict: the player below
        // has its file, while Label3 still has the text it shows before any verdict.
        QVERIFY(m_assets->remove(QStringLiteral("spinreel3.bmp")));
        QVERIFY(pull(QStringLiteral("abc")));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].startsWith(QStringLiteral("Cannot open file \"spinreel3.bmp\"")));
        QCOMPARE(text("Label3"), QStringLiteral("Dictionary"));
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(),
                 QStringLiteral("180153351-slot-machine-spin-loop-01.wav"));
        // This is the window's first pull, so a value other than 0 would mean that a reel was
        // placed too early.
        for (int i = 1; i <= reelCount; ++i)
            QCOMPARE(state().spreel[i].value, 0);
    }

    void missingGlyphStopsAtItsReel()
    {
        // Glyph files are named after the character code, and "c" is 99. With "a7c" typed, reel 3
        // is the first to need it.
        QVERIFY(m_assets->remove(QStringLiteral("font/99.bmp"))); // "c"
        QVERIFY(pull(QStringLiteral("a7c")));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].startsWith(QStringLiteral("Cannot open file \"") + glyphFileName('c') +
                                       u'"'));

        // Reels 1 and 2 complete, reel 3 placed but not drawn; nothing after it.
        QCOMPARE(text("Label1"), QStringLiteral("a7c"));
        QCOMPARE(state().spreel[3].value, int('c'));
        QCOMPARE(state().spreel[4].value, 0);
        // The 7 on reel 2 is noted as its reel is placed, even though the spin never ends.
        QCOMPARE(state().luckyseven, 2);
        // The verdict is already there, while the total on the next line is still empty: one is
        // shown before reel 3 is drawn, the other only after the reels.
        QCOMPARE(text("Label3"), QStringLiteral("Dictionary Bonus"));
        QCOMPARE(text("lblscore"), QString());
        QVERIFY(element("btnudge")->isHidden());
        // Two pairs of code lines, purple then green, left in the shown pane.
        QVERIFY(!element("RichEdit1")->isHidden());
        QCOMPARE(codeColours(), (QList<QColor>{QColor(128, 0, 128), QColor(128, 0, 128),
                                               QColor(0, 128, 0), QColor(0, 128, 0)}));
        // randcolor turns over with each completed reel. After two reels it is back at false,
        // which stands for purple next.
        QCOMPARE(state().randcolor, false);
    }

    // A glyph cut short is named in the error box as a missing one is, and
    // the spin stops at its reel: nothing of it is drawn.
    void glyphCutShortStopsAtItsReel_data()
    {
        // The number of bytes to keep from the start or, when negative, the number to drop from
        // the end: -1 leaves all but the last byte.
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("cut in its first row") << qsizetype(100);
        QTest::newRow("cut halfway") << qsizetype(20000);
        QTest::newRow("one byte short") << qsizetype(-1);
    }

    void glyphCutShortStopsAtItsReel()
    {
        // Damages the glyph of "h" and puts it on reel 2, so that reel 1 completes and reel 2 is
        // the one to stop.
        QFETCH(qsizetype, length);
        const QString glyph = glyphFileName('h');
        // Read from the test's own folder, which holds the generated files: it is
        // the current one, and under Wine a path without a drive is taken on that.
        QFile generated(QDir(m_assets->path()).filePath(glyph));
        QVERIFY(generated.open(QIODevice::ReadOnly));
        const QByteArray whole = generated.readAll();
        // Windows renames no file that is open.
        generated.close();
        // left() returns the whole array when asked for more than there is, so the halfway row
        // cuts something only as long as the glyph file is larger than 20000 bytes.
        QVERIFY(m_assets->damage(glyph, length < 0 ? whole.chopped(-length) : whole.left(length)));
        QVERIFY(pull(QStringLiteral("ah")));

        QCOMPARE(m_errors,
                 QStringList{errorBoxText(
                     QStringLiteral("Bitmap image is not valid: \"%1\" (its pixel data is "
                                    "damaged or cut short)")
                         .arg(glyph))});
        QCOMPARE(text("Label1"), QStringLiteral("ah"));
        QCOMPARE(state().spreel[2].value, int('h'));
        QCOMPARE(state().spreel[3].value, 0);
        QVERIFY(!element("RichEdit1")->isHidden()); // the pull did not finish
    }

    // The pane has no scroll bars; it keeps the latest pair of lines in sight,
    // each on one line. A spin stopped by a missing glyph leaves the pane shown.
    void codePaneShowsTheLatestLinesWithoutScrollBars_data()
    {
        // Each completed reel adds two lines, so the rows give 2, 10 and 18 lines.
        QTest::addColumn<int>("reels"); // reels complete before the stop
        QTest::newRow("one pair: nothing to scroll") << 1;
        QTest::newRow("five pairs: more than the pane holds") << 5;
        QTest::newRow("nine pairs, the longest line among them") << 9;
    }

    void codePaneShowsTheLatestLinesWithoutScrollBars()
    {
        QFETCH(int, reels);
        const QString prePassword = QStringLiteral("abcdefghij");
        // The index counts from 0 and the reels from 1, so this is the character of the reel after
        // the last one to complete. For 5 it is "f", code 102, on reel 6. The ten letters all
        // differ, so no earlier reel needs the removed file.
        QVERIFY(m_assets->remove(QStringLiteral("font/%1.bmp").arg(prePassword[reels].unicode())));
        QVERIFY(pull(prePassword));
        QCOMPARE(m_errors.size(), 1);

        auto pane = element<QTextEdit>("RichEdit1");
        QVERIFY(pane->isVisible());
        QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!pane->verticalScrollBar()->isVisible());
        // The viewport takes all the width inside the frame, so no room is set aside for a scroll
        // bar.
        QCOMPARE(pane->viewport()->width(), pane->width() - 2 * pane->frameWidth());

        const QTextDocument* document = pane->document();
        // Also rules out an empty block at the end, which would make the last two blocks something
        // other than the latest pair.
        QCOMPARE(document->blockCount(), 2 * reels);
        // The part of the document in sight, in document coordinates: the hidden scroll bars still
        // hold the offset.
        const QRect shown(
            QPoint(pane->horizontalScrollBar()->value(), pane->verticalScrollBar()->value()),
            pane->viewport()->size());
        // Begins at the last block but one and so checks two lines, the latest pair.
        for (QTextBlock block = document->lastBlock().previous(); block.isValid();
             block = block.next()) {
            const QTextLayout* layout = block.layout();
            QCOMPARE(layout->lineCount(), 1);
            // The line's rectangle is relative to its own layout, so it is moved by the layout's
            // position to be comparable with the part shown. toAlignedRect() rounds outwards,
            // which makes a line cut by a fraction of a pixel count as cut.
            const QRect line =
                layout->lineAt(0).naturalTextRect().translated(layout->position()).toAlignedRect();
            QVERIFY2(shown.contains(line),
                     qPrintable(block.text() + QStringLiteral(" at y %1 to %2, shown %3 to %4")
                                                   .arg(line.top())
                                                   .arg(line.bottom())
                                                   .arg(shown.top())
                                                   .arg(shown.bottom())));
        }
    }

    void spinStoppedAfterOddReelsStartsTheNextGreen()
    {
        // With "ab" typed only reel 1 completes, which leaves one purple pair and randcolor turned
        // over once.
        QVERIFY(m_assets->remove(QStringLiteral("font/98.bmp"))); // "b"
        QVERIFY(pull(QStringLiteral("ab")));
        QCOMPARE(state().randcolor, true);
        m_assets->restore();

        // The pane still holds the stopped spin's pair; the next pair is green.
        QVERIFY(m_assets->remove(QStringLiteral("font/120.bmp"))); // "x", on reel 2
        QVERIFY(pull(QStringLiteral("ax")));
        const QList<QColor> colours = codeColours();
        // Two pairs, one from each spin. Indexes 0 and 2 are the first lines of the pairs, so they
        // show the colour carried over from one spin to the next.
        QCOMPARE(colours.size(), 4);
        QCOMPARE(colours[0], QColor(128, 0, 128));
        QCOMPARE(colours[2], QColor(0, 128, 0));
    }

    void missingLeverFrameStopsThePull()
    {
        // A finished pull and an armed nudge give the stopped pull something it could wrongly
        // clear.
        QVERIFY(pull(QStringLiteral("1234567891")));
        QTest::mouseClick(element("btnudge"), Qt::LeftButton);
        const QString password = text("Label1");
        const QString total = text("lblscore");

        QVERIFY(m_assets->remove(QStringLiteral("arm3.bmp")));
        QVERIFY(pull(QStringLiteral("abc")));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].startsWith(QStringLiteral("Cannot open file \"arm3.bmp\"")));
        // The lever stays at the last frame that could be loaded. Nothing after it has happened:
        // the nudge is still armed, and the total and password are those of the pull before.
        QCOMPARE(element<QLabel>("Image2")->pixmap().toImage(), loadPicture(leverFrameAsset(2)));
        QVERIFY(state().nudge);
        QCOMPARE(text("lblscore"), total);
        QCOMPARE(text("Label1"), password);
    }

    void closingTheWindowEndsThePullAtOnce()
    {
        // startPull() returns with the pull still under way, so the window can be closed in the
        // middle of it.
        QVERIFY(startPull(QStringLiteral("abc")));
        m_form->close();
        QVERIFY(!m_form->isPulling());
        QVERIFY(!m_form->isVisible());
        const QString shown = text("Label1");
        // Long enough for any step still waiting on the clock to run and change the label.
        m_clock.advance(std::chrono::seconds(10));
        QVERIFY(m_errors.isEmpty());
        // Ten characters would mean the spin had run to its end, and an unchanged label would then
        // prove nothing.
        QVERIFY2(text("Label1").size() < 10, "the spin went on after the window closed");
        QCOMPARE(text("Label1"), shown);
    }
};

// Supplies main() with an application object and runs the private slots. The include below is
// needed because the Q_OBJECT class stands in a .cpp file.
QTEST_MAIN(TestSpin)
#include "tst_spin.moc"
