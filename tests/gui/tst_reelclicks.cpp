/*
 * Spins a known pre-password, then clicks reels to swap two of them or, after the nudge button, to
 * reroll one. The outcome is read from several places that must agree: the password label, the
 * reel state, the pictures on the reels, the score and the sound file last opened. Tests of
 * failure take asset files away only after the pull, so that the click meets the gap and not the
 * spin. When a glyph is missing, the click must change nothing but keep the choice pending, and a
 * later click completes it once the files are back.
 */
#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "assetcatalogue.h"
#include "errorbox.h"
#include "pictureloader.h"
#include "reellayer.h"
#include "scoring.h"
#include "soundplayer.h"
#include "tform1.h"
#include "windowfixture.h"

using namespace zembrel;

namespace {

// The file the player still has open after a pull of a pre-password without a 7. Finding it there
// after a nudge shows that no other sound was opened since.
const QString spinSound = QStringLiteral("180153351-slot-machine-spin-loop-01.wav");
const QString sweepSound = QStringLiteral("sweep-transition.wav");

} // namespace

// Swaps and nudges in the real window after a spin of a known pre-password,
// against a copy of the asset folder.
class TestReelClicks : public QObject, private WindowFixture
{
    Q_OBJECT

    QString m_planted; // a file put in the asset folder by one test

    // This hands back a reference, so a test that needs the picture from before a click must copy
    // it into a QImage of its own.
    const QImage& reelPicture(int reel) const { return m_form->reelLayer()->reelPicture(reel); }
    static QImage glyph(QChar character) { return loadPicture(glyphAsset(character.unicode())); }

    // The button only arms the nudge; nothing is rerolled until a reel is clicked, so the tests
    // follow this with clickReel.
    void pressNudge() { QTest::mouseClick(element("btnudge"), Qt::LeftButton); }

    // A pull with every glyph there, then one glyph file taken away.
    [[nodiscard]] bool pullThenRemoveGlyph(const QString& prePassword, QChar missing)
    {
        if (!pull(prePassword))
            return false;
        // A pull can return true although it showed an error box, so the errors are checked apart.
        // Otherwise a fault of the spin could pass for one of the click under test.
        if (!m_errors.isEmpty()) {
            qWarning("the pull showed %d error boxes", int(m_errors.size()));
            return false;
        }
        return m_assets->remove(glyphFileName(missing.unicode()));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpFixture()); }

    void init() { openWindow(); }

    // Qt Test runs this after a failed test too, so a planted file does not outlive its test.
    // Clearing the path keeps later tests from removing it again.
    void cleanup()
    {
        if (!m_planted.isEmpty())
            QFile::remove(m_planted);
        m_planted.clear();
        closeWindow();
    }

    void swapExchangesReelsAndPassword_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("password");
        QTest::newRow("reel 1 then reel 2") << 1 << 2 << "bacd7fghij";
        // The order of the clicks does not matter to the result: in abcd7fghij, reel 10 holds j
        // and reel 3 holds c, and the two change places.
        QTest::newRow("reel 10 then reel 3") << 10 << 3 << "abjd7fghic";
        QTest::newRow("a 7 moved by a swap starts no stars") << 1 << 5 << "7bcdafghij";
    }

    void swapExchangesReelsAndPassword()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, password);
        const QString prePassword = QStringLiteral("abcd7fghij");
        QVERIFY(pull(prePassword));
        QVERIFY(m_errors.isEmpty());
        // Let the spin's own stars finish, so any new start would show.
        auto timer = m_form->findChild<ClockTimer*>(QStringLiteral("Timer1"));
        m_clock.advance(8 * timer->interval());
        QVERIFY(!timer->isActive());
        const QString total = text("lblscore");

        clickReel(first);
        // The first click only chooses a reel; the password must stay whole until the second click
        // names the other.
        QCOMPARE(text("Label1"), prePassword);
        clickReel(second);

        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        QCOMPARE(text("Label1"), password);
        QCOMPARE(state().spreel.text(), password);
        for (int i = 1; i <= reelCount; ++i)
            QCOMPARE(reelPicture(i), glyph(password[i - 1]));
        // Zero means that no reel is chosen, so the next click begins a new pair.
        QCOMPARE(state().swapone, 0);
        QCOMPARE(state().swaptwo, 0);
        // No sound, no rescoring, no celebration.
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(),
                 QStringLiteral("Lucky_seven.wav"));
        QCOMPARE(text("lblscore"), total);
        QVERIFY(!timer->isActive());
    }

    void nudgeRerollsTheClickedReel()
    {
        QVERIFY(pull(QStringLiteral("1234568912")));
        QVERIFY(!element("btnudge")->isHidden());
        pressNudge();
        clickReel(3);

        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        const QString password = text("Label1");
        QCOMPARE(password.size(), 10);
        QCOMPARE(password.left(2), QStringLiteral("12"));
        QCOMPARE(password.mid(3), QStringLiteral("4568912"));
        // The new character is random, so the test asks only that it comes from Passchars, not
        // that it differs from the old 3. Index 2 of the password is reel 3.
        QVERIFY(Passchars.find(char(password[2].unicode())) != std::string_view::npos);
        QCOMPARE(state().spreel.text(), password);
        QCOMPARE(reelPicture(3), glyph(password[2]));
        // Rescored from 0: the spin's dictionary verdict is not counted again.
        qint32 score = 0;
        Scores(password, score);
        QCOMPARE(state().Score, score);
        QCOMPARE(text("lblscore"), QString::number(score));
        QVERIFY(element("btnudge")->isHidden());
        QVERIFY(!state().nudge);
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(), sweepSound);
    }

    // An absent sweep file is no error: the nudge completes, and the player keeps the spin's file.
    // A file that is present but unreadable is another case, tested further down.
    void nudgeWithoutTheSweepSoundIsSilent()
    {
        QVERIFY(pull(QStringLiteral("1234568912")));
        QVERIFY(m_assets->remove(sweepSound));
        pressNudge();
        clickReel(3);
        QVERIFY(m_errors.isEmpty());
        QVERIFY(element("btnudge")->isHidden());
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(), spinSound);
    }

    void swapWithAMissingGlyphChangesNothing_data()
    {
        QTest::addColumn<QChar>("missing");
        QTest::newRow("the source's new glyph") << QChar(u'b');
        QTest::newRow("the destination's new glyph") << QChar(u'a');
    }

    // Reel 1 needs the picture of b and reel 2 that of a. With only a missing, the first reel's
    // new picture can still be loaded, so this row catches a swap that changes reel 1 before both
    // pictures are at hand.
    void swapWithAMissingGlyphChangesNothing()
    {
        QFETCH(QChar, missing);
        // Loaded while both files are still in the folder, since one of them is about to go.
        const QImage a = glyph(u'a');
        const QImage b = glyph(u'b');
        QVERIFY(pullThenRemoveGlyph(QStringLiteral("abcdefghij"), missing));

        clickReel(1);
        clickReel(2);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(glyphFileName(missing.unicode())), qPrintable(m_errors[0]));
        QCOMPARE(text("Label1"), QStringLiteral("abcdefghij"));
        QCOMPARE(state().spreel.text(), QStringLiteral("abcdefghij"));
        QCOMPARE(reelPicture(1), a);
        QCOMPARE(reelPicture(2), b);
        // Both choices outlive the failure; the retry below depends on them.
        QCOMPARE(state().swapone, 1);
        QCOMPARE(state().swaptwo, 2);

        // With the file back, a click beside the reels tries the same pair.
        m_assets->restore();
        clickAt(100);
        // The list is not cleared in between, so a count still at 1 means that the retry raised no
        // new error.
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(text("Label1"), QStringLiteral("bacdefghij"));
        QCOMPARE(reelPicture(1), b);
        QCOMPARE(reelPicture(2), a);
    }

    void nudgeWithAMissingGlyphChangesNothing()
    {
        QVERIFY(pull(QStringLiteral("1234568912")));
        const QImage three = reelPicture(3);
        const QString total = text("lblscore");
        // The new character is random: take every glyph it could need away.
        for (const char character : Passchars)
            QVERIFY(m_assets->remove(glyphFileName(character)));

        pressNudge();
        clickReel(3);
        QCOMPARE(m_errors.size(), 1);
        // Which glyph was drawn cannot be known here, so only the start of the file name is
        // compared.
        QVERIFY2(m_errors[0].startsWith(QStringLiteral("Cannot open file \"font")),
                 qPrintable(m_errors[0]));
        QCOMPARE(text("Label1"), QStringLiteral("1234568912"));
        QCOMPARE(state().spreel.text(), QStringLiteral("1234568912"));
        QCOMPARE(reelPicture(3), three);
        QCOMPARE(text("lblscore"), total);
        // The nudge stays armed and its button visible, and the sweep sound has not been opened:
        // the glyph has to load before any of these change.
        QVERIFY(state().nudge);
        QVERIFY(!element("btnudge")->isHidden());
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(), spinSound);

        // The next click, even beside the reels, nudges the reel chosen before.
        m_assets->restore();
        clickAt(100);
        QCOMPARE(m_errors.size(), 1);
        QCOMPARE(text("Label1").left(2), QStringLiteral("12"));
        QCOMPARE(text("Label1").mid(3), QStringLiteral("4568912"));
        QCOMPARE(reelPicture(3), glyph(text("Label1")[2]));
        QVERIFY(element("btnudge")->isHidden());
    }

    // The sound comes last: when it fails, the new character, its picture and the score already
    // stand, so the nudge counts as used and one error box tells of the sound.
    void nudgeIsSpentWhenItsSoundCannotBeOpened()
    {
        QVERIFY(pull(QStringLiteral("1234568912")));
        QVERIFY(m_assets->remove(sweepSound));
        // The path is noted before the file is created, so cleanup can remove it even if a later
        // check ends the test early.
        m_planted = QDir(m_assets->path()).filePath(sweepSound);
        QFile damaged(m_planted);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // The file exists but has no RIFF header, which makes opening it fail instead of taking
        // the silent path of an absent sound.
        damaged.write("not a wave");
        damaged.close();

        pressNudge();
        clickReel(3);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].contains(sweepSound), qPrintable(m_errors[0]));
        const QString password = text("Label1");
        QCOMPARE(state().spreel.text(), password);
        QCOMPARE(reelPicture(3), glyph(password[2]));
        QCOMPARE(text("lblscore"), QString::number(state().Score));
        QVERIFY(!state().nudge);
        // Unlike after a missing glyph, no reel stays chosen, so the next click does not repeat
        // the nudge.
        QCOMPARE(state().swapone, 0);
        QVERIFY(element("btnudge")->isHidden());
    }
};

QTEST_MAIN(TestReelClicks)
#include "tst_reelclicks.moc"
