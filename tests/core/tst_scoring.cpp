/*
 * Checks how a ten-character password is scored. Scores() takes the text and a running score by
 * reference, and returns the label updates in the order they are to be written; describe() folds
 * that list into one line of text, so that a single comparison covers labels, values and order.
 * One table runs whole passwords, a second tries single characters at the edges of the scoring
 * ranges, and a third checks that short texts are refused with an Error and leave the score alone.
 */
#include <QStringList>
#include <QTest>

#include "error.h"
#include "scoring.h"

using namespace zembrel;

namespace {

// "L55 N90 T145": each update as the letter of its caption ("S:", "N:", "U:",
// "L:", "T:") and the value written, so a row reads like the score box.
QString describe(const QList<LabelUpdate>& updates)
{
    QStringList parts;
    for (const LabelUpdate& update : updates) {
        // The switch has no default, so a label added to ScoreLabel needs a case here; without one
        // the caption would stay the null character and the comparison would fail with an
        // unreadable text.
        QChar caption;
        switch (update.label) {
        case ScoreLabel::Label13:
            caption = u'S';
            break;
        case ScoreLabel::Label11:
            caption = u'N';
            break;
        case ScoreLabel::Label9:
            caption = u'U';
            break;
        case ScoreLabel::Label7:
            caption = u'L';
            break;
        case ScoreLabel::lblscore:
            caption = u'T';
            break;
        }
        // QChar plus QString joins the two as text: U and 110 give "U110".
        parts.append(caption + QString::number(update.value));
    }
    return parts.join(u' ');
}

} // namespace

class TestScoring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: the rows added in updates_data() are fed one at a time to
    // updates(), so a slot and its _data partner must be renamed together.
    void updates_data();
    void updates();
    void singleCharacter_data();
    void singleCharacter();
    void shortTextIsRefused_data();
    void shortTextIsRefused();
};

void TestScoring::updates_data()
{
    QTest::addColumn<QString>("password");
    // QFETCH must name the same type as the column, so this and the qint32 in updates() change
    // together.
    QTest::addColumn<qint32>("incoming");
    QTest::addColumn<QString>("expected");

    const QString mixed = QStringLiteral("abcABC123!");
    // Values are running subtotals per kind, not points per character: three small letters at 55
    // show 55, 110, 165. Capitals also count 55, digits 90 and specials 100, so the total is 165 +
    // 165 + 270 + 100 = 700. The trailing space lets a row append its own total.
    const QString mixedUpdates = QStringLiteral("L55 L110 L165 U55 U110 U165 N90 N180 N270 S100 ");
    QTest::newRow("three of each letter case, three digits, one special")
        << mixed << 0 << mixedUpdates + QStringLiteral("T700");
    // The incoming 100 shows in the total alone; the subtotals still start from zero.
    QTest::newRow("same after a dictionary bonus")
        << mixed << 100 << mixedUpdates + QStringLiteral("T800");
    QTest::newRow("order of characters does not change the total")
        << QStringLiteral("!1Aa2Bb3Cc") << 0
        << QStringLiteral("S100 N90 U55 L55 N180 U110 L110 N270 U165 L165 T700");
    QTest::newRow("alternating small letters and digits")
        << QStringLiteral("a1b2c3e4f5") << 0
        << QStringLiteral("L55 N90 L110 N180 L165 N270 L220 N360 L275 N450 T725");
    // Takes both ends of the three special ranges, 33 to 46, 59 to 63 and 92 to 95, and four
    // characters from inside them.
    QTest::newRow("all special, from both ends of each range")
        << QStringLiteral("!.;?\\_\"-<^") << 0
        << QStringLiteral("S100 S200 S300 S400 S500 S600 S700 S800 S900 S1000 T1000");
    QTest::newRow("all special with the bonus")
        << QStringLiteral("##########") << 100
        << QStringLiteral("S100 S200 S300 S400 S500 S600 S700 S800 S900 S1000 T1100");
    QTest::newRow("all digits 1 to 9")
        << QStringLiteral("1234567899") << 0
        << QStringLiteral("N90 N180 N270 N360 N450 N540 N630 N720 N810 N900 T900");
    QTest::newRow("all digits with the bonus")
        << QStringLiteral("9999999991") << 100
        << QStringLiteral("N90 N180 N270 N360 N450 N540 N630 N720 N810 N900 T1000");
    // Subtotals of the two cases run on independently when the kinds alternate: capitals go 55,
    // then 110 after six small letters have intervened. Ten letters give 550, plus the bonus 650.
    QTest::newRow("all letters, either case, with the bonus")
        << QStringLiteral("ZembrelAzA") << 100
        << QStringLiteral("U55 L55 L110 L165 L220 L275 L330 U110 L385 U165 T650");
    QTest::newRow("only gap characters touch nothing but the total")
        << QStringLiteral("/0:@[`{|}~") << 0 << QStringLiteral("T0");
    QTest::newRow("gap characters keep the incoming score")
        << QStringLiteral("~}|{`[@:0/") << 100 << QStringLiteral("T100");
    // U+0141 and U+0161 have the low bytes of "A" and "a", so cutting a character down to eight
    // bits before classifying it would score them.
    QTest::newRow("space and characters outside printable ASCII score nothing")
        << QStringLiteral(" \u00e9\u0141\u0161\u2028\uffff\u0001\u007f\u0080 ") << 100
        << QStringLiteral("T100");
    // Only the five ones count, 5 * 90 = 450; a zero does not even repeat the subtotal.
    QTest::newRow("zero between digits scores nothing")
        << QStringLiteral("1010101010") << 0 << QStringLiteral("N90 N180 N270 N360 N450 T450");
    // Ten small letters make 550. The digit, special and capital behind them would each add an
    // update if the loop ran to the end of the text.
    QTest::newRow("characters after the tenth are ignored")
        << QStringLiteral("abcdefghij1!A") << 0
        << QStringLiteral("L55 L110 L165 L220 L275 L330 L385 L440 L495 L550 T550");
    // 37 + 55 = 92. An incoming score other than 0 or 100 shows that it is added as a number, not
    // treated as a flag.
    QTest::newRow("incoming score is added to")
        << QStringLiteral("a/////////") << 37 << QStringLiteral("L55 T92");
}

void TestScoring::updates()
{
    QFETCH(QString, password);
    QFETCH(qint32, incoming);
    QFETCH(QString, expected);

    // Scores() changes this variable, so it starts as the incoming score and holds the total after
    // the call.
    qint32 Score = incoming;
    const QList<LabelUpdate> result = Scores(password, Score);
    QCOMPARE(describe(result), expected);
    // The total's update comes last and must equal the score handed back. last() needs a list that
    // is not empty; the comparison above ensures it, since each expected text ends in a T entry
    // and a mismatch returns early.
    QCOMPARE(Score, result.last().value);
}

void TestScoring::singleCharacter_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    // The rows step over the range edges in code order, so a limit that is off by one fails under
    // the name of the character concerned.
    QTest::newRow("space (32) nothing") << 32 << QStringLiteral("T0");
    QTest::newRow("! (33) special") << 33 << QStringLiteral("S100 T100");
    QTest::newRow(". (46) special") << 46 << QStringLiteral("S100 T100");
    QTest::newRow("/ (47) nothing") << 47 << QStringLiteral("T0");
    QTest::newRow("0 (48) nothing") << 48 << QStringLiteral("T0");
    QTest::newRow("1 (49) digit") << 49 << QStringLiteral("N90 T90");
    QTest::newRow("9 (57) digit") << 57 << QStringLiteral("N90 T90");
    QTest::newRow(": (58) nothing") << 58 << QStringLiteral("T0");
    QTest::newRow("; (59) special") << 59 << QStringLiteral("S100 T100");
    QTest::newRow("? (63) special") << 63 << QStringLiteral("S100 T100");
    QTest::newRow("@ (64) nothing") << 64 << QStringLiteral("T0");
    QTest::newRow("A (65) capital") << 65 << QStringLiteral("U55 T55");
    QTest::newRow("Z (90) capital") << 90 << QStringLiteral("U55 T55");
    QTest::newRow("[ (91) nothing") << 91 << QStringLiteral("T0");
    QTest::newRow("backslash (92) special") << 92 << QStringLiteral("S100 T100");
    QTest::newRow("] (93) special") << 93 << QStringLiteral("S100 T100");
    QTest::newRow("^ (94) special") << 94 << QStringLiteral("S100 T100");
    QTest::newRow("_ (95) special") << 95 << QStringLiteral("S100 T100");
    QTest::newRow("grave accent (96) nothing") << 96 << QStringLiteral("T0");
    QTest::newRow("a (97) small letter") << 97 << QStringLiteral("L55 T55");
    QTest::newRow("z (122) small letter") << 122 << QStringLiteral("L55 T55");
    QTest::newRow("{ (123) nothing") << 123 << QStringLiteral("T0");
    QTest::newRow("| (124) nothing") << 124 << QStringLiteral("T0");
    QTest::newRow("} (125) nothing") << 125 << QStringLiteral("T0");
    QTest::newRow("~ (126) nothing") << 126 << QStringLiteral("T0");
    QTest::newRow("e acute (233) nothing") << 233 << QStringLiteral("T0");
    // Its low byte is 0x41, the letter A.
    QTest::newRow("U+0141 nothing") << 0x141 << QStringLiteral("T0");
}

void TestScoring::singleCharacter()
{
    QFETCH(int, code);
    QFETCH(QString, expected);

    // "0" scores nothing, so the first character alone decides the updates.
    qint32 Score = 0;
    // Nine zeros fill the text to the ten characters Scores() demands. The cast is to char16_t,
    // which keeps 0x141 whole where a cast to char would lose its high byte.
    const QString password = QChar(static_cast<char16_t>(code)) + QStringLiteral("000000000");
    QCOMPARE(describe(Scores(password, Score)), expected);
}

void TestScoring::shortTextIsRefused_data()
{
    QTest::addColumn<QString>("password");

    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << QStringLiteral("a");
    // One short of the minimum, and made of characters that would score, so points added before
    // the length check would show up in the score.
    QTest::newRow("nine characters") << QStringLiteral("abc123!XY");
}

void TestScoring::shortTextIsRefused()
{
    QFETCH(QString, password);

    qint32 Score = 100;
    try {
        Scores(password, Score);
        // Reached when nothing was thrown; QFAIL records the failure and leaves the function, so
        // the check after the catch is not run.
        QFAIL("a text shorter than ten characters was scored");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("Range check error"));
    }
    // The refusal must come before the caller's score is touched: 100 went in and 100 must remain.
    QCOMPARE(Score, 100);
}

// No application object is created, so tests added here cannot rely on an event loop or on
// QCoreApplication.
QTEST_APPLESS_MAIN(TestScoring)
#include "tst_scoring.moc"
