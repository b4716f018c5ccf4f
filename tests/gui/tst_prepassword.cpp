/*
 * Feeds text to the pre-password field of the real window and checks what the field keeps and
 * whether the hint appears. The filter table sends the same input twice, first as key events and
 * then through the clipboard, so both ways in must end with the same text and the same hint.
 * Further tests insert lone surrogates directly, and pull the lever on text the field has kept,
 * comparing the password label and the reel state with it. The last takes a glyph file away before
 * the pull and reads the error that results.
 */
#include <QTest>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolTip>

#include "assetcatalogue.h"
#include "windowfixture.h"

using namespace zembrel;
using namespace Qt::StringLiterals;

// The pre-password field takes only what the reels can show, typed or
// pasted; what it refuses for want of a glyph, it says so under the field.
class TestPrePassword : public QObject, private WindowFixture
{
    Q_OBJECT

    QLineEdit* field() const { return element<QLineEdit>("Edit1"); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpFixture());
        // Windows fades tooltips in, and the fade can end in a later row: the
        // hint shows at once here, as it does on Linux.
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    }
    // A tooltip belongs to the application, not to the window, so closing the window is not relied
    // on to remove it: a hint left by an earlier row would upset the next row's visibility check.
    void init()
    {
        openWindow();
        QToolTip::hideText();
        field()->setFocus();
    }
    void cleanup() { closeWindow(); }

    // The hint is expected only where a character is refused for want of a picture. Dropped
    // control characters and text beyond the tenth character go silently, so those rows have
    // false.
    void filter_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("hint");
        QTest::newRow("Latin-1 letters")
            << u"\u00e9\u00fc\u00df\u00c6 x"_s << u"\u00e9\u00fc\u00df\u00c6 x"_s << false;
        QTest::newRow("Windows-1252 extras")
            << u"\u20acuro\u2122\u201e\u2026"_s << u"\u20acuro\u2122\u201e\u2026"_s << false;
        QTest::newRow("Latin Extended-A")
            << u"\u0151\u0142\u0141\u0100\u017e"_s << u"\u0151\u0142\u0141\u0100\u017e"_s << false;
        QTest::newRow("Greek") << u"\u03a9\u03b1\u03b2\u0393"_s << u"\u03a9\u03b1\u03b2\u0393"_s
                               << false;
        QTest::newRow("Cyrillic") << u"\u0416\u044f\u0401"_s << u"\u0416\u044f\u0401"_s << false;
        QTest::newRow("tab and line feed dropped") << u"a\tb\nc"_s << u"abc"_s << false;
        QTest::newRow("carriage return and line separator dropped")
            << u"a\r\nb\u2028c"_s << u"abc"_s << false;
        QTest::newRow("unit separator, the last C0 control, dropped")
            << u"a\u001fb"_s << u"ab"_s << false;
        QTest::newRow("paragraph separator dropped") << u"a\u2029b"_s << u"ab"_s << false;
        QTest::newRow("DEL and C1 controls dropped")
            << u"a\u007fb\u0085c\u009f"_s << u"abc"_s << false;
        QTest::newRow("emoji refused") << u"\U0001F600ab"_s << u"ab"_s << true;
        QTest::newRow("CJK ideograph refused") << u"a\u4e2db"_s << u"ab"_s << true;
        // Nine digits leave room for one more character, yet the hint must still come: the emoji
        // is refused for its missing picture, not for the length.
        QTest::newRow("emoji at the ten-character limit")
            << u"123456789\U0001F600"_s << u"123456789"_s << true;
        QTest::newRow("ten characters and more") << u"abcdefghijkl"_s << u"abcdefghij"_s << false;
        QTest::newRow("a letter and its accent are one character")
            << u"e\u0301A\u030a"_s << u"\u00e9\u00c5"_s << false;
        // Twenty UTF-16 units go in and ten come out, so the limit has to count composed letters.
        // Counting the raw units would stop after the fifth letter.
        QTest::newRow("ten letters, each with its accent apart, are ten characters")
            << QString(u"e\u0301"_s).repeated(10) << QString(u"\u00e9"_s).repeated(10) << false;
        // Iota is the tenth character, so both accents arrive when the field is already full. Iota
        // with diaeresis and acute composes to the single U+0390, and the x, now an eleventh
        // character, is dropped without a hint.
        QTest::newRow("two accents onto the tenth letter compose with it")
            << u"123456789\u03b9\u0308\u0301x"_s << u"123456789\u0390"_s << false;
        QTest::newRow("the angstrom sign is the letter A with ring")
            << u"\u212b"_s << u"\u00c5"_s << false;
        QTest::newRow("Romanian letters with comma below")
            << u"\u0218\u0219\u021a\u021b"_s << u"\u0218\u0219\u021a\u021b"_s << false;
        // Unicode has no single character for q with an acute, so the mark stays apart after
        // composition and is refused by itself, while the q remains.
        QTest::newRow("an accent no letter takes is refused") << u"q\u0301"_s << u"q"_s << true;
        QTest::newRow("a lone combining mark is refused") << u"\u0301a"_s << u"a"_s << true;
    }

    void filter()
    {
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QFETCH(bool, hint);

        // Typed, a key at a time, the way the keyboard sends text: one
        // character (a surrogate pair together) a key.
        for (qsizetype i = 0; i < input.size(); ++i) {
            const qsizetype units = input[i].isHighSurrogate() && i + 1 < input.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, field(), Qt::Key_unknown, input.mid(i, units),
                                Qt::NoModifier);
            // The loop's own increment covers one unit; a surrogate pair such as U+1F600 needs
            // this extra step, or its low half would be sent again as a key of its own.
            i += units - 1;
        }
        QCOMPARE(field()->text(), kept);
        QCOMPARE(QToolTip::isVisible(), hint);
        // Hidden before the paste, so that the second visibility check can only see a hint the
        // paste itself raised.
        QToolTip::hideText();

        // Pasted whole.
        field()->clear();
        QGuiApplication::clipboard()->setText(input);
        field()->paste();
        QCOMPARE(field()->text(), kept);
        QCOMPARE(QToolTip::isVisible(), hint);
        if (hint)
            QCOMPARE(QToolTip::text(),
                     QStringLiteral("The reels have no picture for that character."));
    }

    // A lone high surrogate is dropped from the front of the text, and a lone low one in the
    // middle must leave the cursor at 1 as well as the text unchanged.
    void unpairedSurrogateNeverEnters()
    {
        field()->insert(QString(QChar(0xd83d)) + QStringLiteral("ab"));
        QCOMPARE(field()->text(), QStringLiteral("ab"));
        field()->setCursorPosition(1);
        field()->insert(QString(QChar(0xde00)));
        QCOMPARE(field()->text(), QStringLiteral("ab"));
        QCOMPARE(field()->cursorPosition(), 1);
    }

    void pastedCharactersSpinOntoTheReels_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("euro and Central European letters")
            << u"\u20acuro\u0151\u0142"_s << u"\u20acuro\u0151\u0142"_s;
        QTest::newRow("Romanian letters")
            << u"\u0218\u0219\u021a\u021b"_s << u"\u0218\u0219\u021a\u021b"_s;
        QTest::newRow("e and a combining acute accent") << u"e\u0301x"_s << u"\u00e9x"_s;
    }

    void pastedCharactersSpinOntoTheReels()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        field()->clear();
        QGuiApplication::clipboard()->setText(pasted);
        field()->paste();
        // The pull gets what the field kept, not what was pasted, so composition has already
        // happened: e, U+0301 and x come to the reels as two characters.
        QVERIFY(pull(field()->text()));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
        QVERIFY(text("Label1").startsWith(shown));
        // Reels count from 1 and the string from 0: for the row with the combining accent, reel 1
        // must hold 0xE9 and reel 2 the x.
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(state().spreel[int(i) + 1].value, qint32(shown[i].unicode()));
    }

    // The file is gone before the pull starts, and the pull must still run to its end, with one
    // error box that quotes the file's name.
    void missingGlyphStillNamesItsFile()
    {
        QVERIFY(m_assets->remove(glyphFileName(0x416)));
        QVERIFY(pull(u"\u0416"_s));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY2(m_errors[0].startsWith(u"Cannot open file \""_s + glyphFileName(0x416) + u'"'),
                 qPrintable(m_errors[0]));
    }
};

QTEST_MAIN(TestPrePassword)
#include "tst_prepassword.moc"
