/*
 * Checks which code points reelCanShow accepts, how fitField cuts an edited text down to what the
 * field may hold, and that glyphCodes covers the characters the reels need. The first two tests
 * are driven by tables: Qt Test runs the test slot once per row of its _data slot and hands the
 * values over by column name, so names and types must agree in both. No state is shared between
 * the tests, so their order does not matter.
 */
#include <QTest>

#include "glyphset.h"
#include "reelmodel.h"

using namespace zembrel;
using namespace Qt::StringLiterals;

// Which characters the reels can show: the edges of each range.
class TestGlyphSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reelCanShow_data()
    {
        // Qt Test compares the type of each streamed value with its column, hence the u suffix on
        // the literals below: a plain 0x20 would be an int and not match.
        QTest::addColumn<uint>("code");
        QTest::addColumn<bool>("shown");
        QTest::newRow("unit separator, the last control before the space") << 0x1fu << false;
        QTest::newRow("space") << 0x20u << true;
        QTest::newRow("tilde") << 0x7eu << true;
        QTest::newRow("DEL") << 0x7fu << false;
        QTest::newRow("C1 control") << 0x85u << false;
        QTest::newRow("last C1 control, before the no-break space") << 0x9fu << false;
        QTest::newRow("no-break space") << 0xa0u << true;
        QTest::newRow("y with diaeresis") << 0xffu << true;
        QTest::newRow("euro sign") << 0x20acu << true;
        QTest::newRow("trade mark sign") << 0x2122u << true;
        QTest::newRow("Y with diaeresis, capital") << 0x178u << true;
        QTest::newRow("A with macron, first of Latin Extended-A") << 0x100u << true;
        QTest::newRow("long s, last of Latin Extended-A") << 0x17fu << true;
        QTest::newRow("b with stroke, past Latin Extended-A") << 0x180u << false;
        // The accepted letters here are a small island: 0x218 and 0x21b pass while their
        // neighbours 0x217 and 0x21c must fail, so accepting the whole surrounding block breaks
        // the rows below.
        QTest::newRow("Romanian capital S with comma below") << 0x218u << true;
        QTest::newRow("Romanian small t with comma below") << 0x21bu << true;
        QTest::newRow("capital E with double grave, before the Romanian letters")
            << 0x204u << false;
        QTest::newRow("small u with inverted breve, just before the Romanian letters")
            << 0x217u << false;
        QTest::newRow("capital yogh, just after the Romanian letters") << 0x21cu << false;
        QTest::newRow("capital H with caron, after the Romanian letters") << 0x21eu << false;
        QTest::newRow("Greek capital omega") << 0x3a9u << true;
        QTest::newRow("unassigned point in Greek") << 0x378u << false;
        QTest::newRow("Cyrillic capital zhe") << 0x416u << true;
        QTest::newRow("Cyrillic combining titlo") << 0x483u << false;
        QTest::newRow("last of Cyrillic") << 0x4ffu << true;
        QTest::newRow("first of the Cyrillic Supplement, past Cyrillic") << 0x500u << false;
        QTest::newRow("combining acute accent") << 0x301u << false;
        QTest::newRow("CJK ideograph") << 0x4e2du << false;
        QTest::newRow("emoji") << 0x1f600u << false;
        QTest::newRow("tab") << 0x9u << false;
        QTest::newRow("line separator") << 0x2028u << false;
    }

    void reelCanShow()
    {
        QFETCH(uint, code);
        QFETCH(bool, shown);
        // The qualifier is needed because the slot has the same name and would otherwise hide the
        // function under test.
        QCOMPARE(zembrel::reelCanShow(char32_t(code)), shown);
    }

    // The text after an edit (the cursor after the edit, in UTF-16 units) and
    // what the field holds then.
    void fitField_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("keptCursor");
        // Twenty UTF-16 units go in and ten composed characters come out, so the limit has to be
        // applied after composing; the cursor moves from 20 to 10 with the text.
        QTest::newRow("ten letters, each with its accent apart, are ten characters")
            << QString(u"e\u0301"_s).repeated(10) << 20 << QString(u"\u00e9"_s).repeated(10) << 10;
        QTest::newRow("a letter with two accents apart is one")
            << u"\u03b9\u0308\u0301abcdefghi"_s << 3 << u"\u0390abcdefghi"_s << 1;
        QTest::newRow("an eleventh letter typed at the end is refused")
            << u"abcdefghijk"_s << 11 << u"abcdefghij"_s << 10;
        QTest::newRow("a letter typed into a full field is refused where it was typed")
            << u"abcXdefghij"_s << 4 << u"abcdefghij"_s << 3;
        // Thirteen characters are three too many. The three just before the cursor, 789, are
        // dropped, the text after the cursor survives, and the cursor moves back from 11 to 8.
        QTest::newRow("a paste that does not fit keeps what fits of its start")
            << u"ab123456789cd"_s << 11 << u"ab123456cd"_s << 8;
        QTest::newRow("an accent typed onto the last letter of a full field composes")
            << u"abcdefghie\u0301"_s << 11 << u"abcdefghi\u00e9"_s << 10;
        // The emoji takes two UTF-16 units, so the cursor starts at 9 + 2 + 1 = 12. Once it is
        // dropped, the j still fits as the tenth character.
        QTest::newRow("a refused character takes no place")
            << u"abcdefghi\U0001F600j"_s << 12 << u"abcdefghij"_s << 10;
    }

    void fitField()
    {
        QFETCH(QString, edited);
        QFETCH(int, cursor);
        QFETCH(QString, kept);
        QFETCH(int, keptCursor);
        const FittedField fitted = zembrel::fitField(edited, cursor);
        QCOMPARE(fitted.text, kept);
        QCOMPARE(fitted.cursor, keptCursor);
    }

    void everyReelCharacterHasAGlyph()
    {
        const QList<qint32> codes = glyphCodes();
        // This accepts equal neighbours, so it proves the order of the codes but not that each
        // occurs once.
        QVERIFY(std::is_sorted(codes.begin(), codes.end()));
        for (char c : Passchars)
            QVERIFY(codes.contains(qint32(c)));
        QVERIFY(codes.contains(qint32('d')));
        // Printable ASCII and Latin-1, 27 code-page extras, Latin Extended-A,
        // and Greek and Cyrillic without their gaps and combining marks.
        QVERIFY(codes.size() > 95 + 96 + 27 + 128 + 300);
    }
};

QTEST_GUILESS_MAIN(TestGlyphSet)
#include "tst_glyphset.moc"
