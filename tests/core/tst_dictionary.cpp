/*
 * Checks the common-password lookup against the plain list it is built from, which is loaded once
 * and then serves as the reference. Fixed rows cover edges such as case, spaces, length and
 * non-ASCII text, and two sweeps go through the whole list, one with the entries themselves and
 * one with near neighbours. QtTest runs the slots in declaration order, so the test that switches
 * to the list taken from a file must stay last; it repeats both sweeps on that list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QFile>
#include <QTest>

#include "dictionary.h"

using namespace zembrel;

namespace {

// The list the program is built from, read straight from the source tree.
std::vector<std::string> readList()
{
    QFile file(QStringLiteral(ZEMBREL_SOURCE_DIR "/data/common-passwords.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    std::vector<std::string> entries;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf("\r\n", start);
        // A last line without CR LF voids the whole result, so the caller sees the same empty list
        // as for a file that cannot be opened. "a\r\nb\r\n" gives two entries, since start then
        // equals the size and the loop ends.
        if (end < 0)
            return {};
        entries.emplace_back(text.constData() + start, static_cast<std::size_t>(end - start));
        start = end + 2;
    }
    return entries;
}

QString fromBytes(const std::string& bytes)
{
    // Latin-1 turns each byte into one character, so the length is kept and no byte can fail to
    // decode.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class TestDictionary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void verdict_data();
    void verdict();
    void checkSetsScoreOnlyOnMatch_data();
    void checkSetsScoreOnlyOnMatch();
    void sameVerdictEveryTime();
    void everyEntryIsFound();
    void entryWithOneMoreCharacterIsFoundOnlyWhenListed();
    // Last: from here on the list is the one taken from its file.
    void listTakenFromItsFile();

private:
    // Filled by initTestCase and only read after that. It must stay sorted, as the neighbour test
    // searches it by halving.
    std::vector<std::string> m_list;
};

void TestDictionary::initTestCase()
{
    m_list = readList();
    // A failure in initTestCase keeps QtTest from running the other tests, so they need not handle
    // an empty list.
    QVERIFY2(!m_list.empty(), "data/common-passwords.txt is missing or has a line without CR LF");
    QVERIFY(std::is_sorted(m_list.begin(), m_list.end()));
    // Finding every entry would not reveal surplus ones; the count does.
    QCOMPARE(dictionaryEntryCount(), m_list.size());
}

// These rows depend on the content of the list, so a change to it may call for new ones. The first
// and last entries are paired with probes just outside them: a space sorts below "!", and "|WES|2"
// above "|WES|1".
void TestDictionary::verdict_data()
{
    QTest::addColumn<QString>("prePassword");
    QTest::addColumn<bool>("found");

    QTest::newRow("first entry") << QStringLiteral("!") << true;
    QTest::newRow("last entry") << QStringLiteral("|WES|1") << true;
    QTest::newRow("entry of ten characters") << QStringLiteral("qwertyuiop") << true;
    QTest::newRow("inner space belongs to the entry") << QStringLiteral("123 0.5") << true;
    QTest::newRow("one capital changed, not listed") << QStringLiteral("iloveyoU") << false;
    QTest::newRow("one capital changed, listed too") << QStringLiteral("Iloveyou") << true;
    QTest::newRow("leading space") << QStringLiteral(" iloveyou") << false;
    QTest::newRow("trailing space") << QStringLiteral("iloveyou ") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("entry of eleven characters") << QStringLiteral("iloveyou123") << true;
    QTest::newRow("entry of fifteen characters") << QStringLiteral("#ImNotAHacker69") << true;
    QTest::newRow("sixteen characters") << QStringLiteral("#ImNotAHacker69!") << false;
    QTest::newRow("before the first entry") << QStringLiteral(" ") << false;
    QTest::newRow("after the last entry") << QStringLiteral("|WES|2") << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("passw\u00f6rd") << false;
    QTest::newRow("code 128") << QStringLiteral("monkey\u0080") << false;
    // U+016F narrowed to its low byte would read "o" and give "iloveyou".
    QTest::newRow("non-ASCII whose low byte is a listed letter")
        << QStringLiteral("ilovey\u016fu") << false;
}

void TestDictionary::verdict()
{
    QFETCH(QString, prePassword);
    QFETCH(bool, found);

    qint32 Score = 0; // the spin resets the score before the dictionary step
    const QString text = dictionaryVerdict(prePassword, Score);
    QCOMPARE(text, found ? QStringLiteral("Dictionary Found") : QStringLiteral("Dictionary Bonus"));
    // A miss adds a bonus of 100. Starting from 0, a match cannot show whether the score was
    // written at all, which the next test settles.
    QCOMPARE(Score, found ? 0 : 100);
}

void TestDictionary::checkSetsScoreOnlyOnMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<qint32>("scoreAfter");

    QTest::newRow("match zeroes the score") << QStringLiteral("password") << 1 << 0;
    QTest::newRow("miss leaves the score") << QStringLiteral("Zq8#kL2!vB") << 0 << 437;
}

void TestDictionary::checkSetsScoreOnlyOnMatch()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(qint32, scoreAfter);

    // Any value other than 0 or 100 would do: a match must turn it to 0 and a miss must leave it
    // at 437.
    qint32 Score = 437;
    QCOMPARE(DictionaryCheck(text, Score), result);
    QCOMPARE(Score, scoreAfter);
}

void TestDictionary::sameVerdictEveryTime()
{
    // Each call gets a score of its own, so a difference could only come from something the lookup
    // kept between calls.
    for (const QString& text : {QStringLiteral("password"), QStringLiteral("Zq8#kL2!vB")}) {
        qint32 first = 0;
        qint32 second = 0;
        QCOMPARE(dictionaryVerdict(text, first), dictionaryVerdict(text, second));
        QCOMPARE(first, second);
    }
}

void TestDictionary::everyEntryIsFound()
{
    std::size_t missing = 0;
    for (const std::string& entry : m_list) {
        // Starts at 1 so that a match has to write the zero itself.
        qint32 Score = 1;
        if (DictionaryCheck(fromBytes(entry), Score) != 1 || Score != 0) {
            // Counting goes on after the fifth miss; only the log is limited.
            if (++missing <= 5)
                qWarning("not found: %s", entry.c_str());
        }
    }
    QCOMPARE(missing, std::size_t{0});
}

void TestDictionary::listTakenFromItsFile()
{
    QFile file(QStringLiteral(ZEMBREL_PASSWORD_LIST_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the build writes the packed list's file");
    const QByteArray bytes = file.readAll();

    // Only the very file made with the program is taken.
    QByteArray changed = bytes;
    // Flips the lowest bit of the middle byte. The length stays the same, so a check of size alone
    // would not notice, while the next two probes are one byte short and one byte long.
    changed[changed.size() / 2] = char(changed[changed.size() / 2] ^ 1);
    QVERIFY(!takeCommonPasswords(changed));
    QVERIFY(!takeCommonPasswords(bytes.left(bytes.size() - 1)));
    QVERIFY(!takeCommonPasswords(bytes + '\0'));
    QVERIFY(!takeCommonPasswords(QByteArray()));

    QVERIFY(takeCommonPasswords(bytes));
    QVERIFY(commonPasswordsReady());
    QCOMPARE(dictionaryEntryCount(), m_list.size());
    QCOMPARE(dictionaryEmbeddedBytes(), std::size_t(bytes.size()));
    // Called as plain functions: a failed check inside returns only from that call, but QtTest
    // still records it for this test.
    everyEntryIsFound();
    entryWithOneMoreCharacterIsFoundOnlyWhenListed();
    qint32 Score = 5;
    // Neither probe is listed; they fall just after the last entry and just before the first, now
    // in the list taken from the file.
    QCOMPARE(DictionaryCheck(QStringLiteral("|WES|2"), Score), 0);
    QCOMPARE(DictionaryCheck(QStringLiteral(" "), Score), 0);
}

void TestDictionary::entryWithOneMoreCharacterIsFoundOnlyWhenListed()
{
    // Cycling through these gives every entry a neighbour that may or may not
    // be listed, a space (no entry ends in one) and "~" (no entry holds one).
    static constexpr char appended[] = "1a!0 ~9zZ.s";
    std::size_t wrong = 0;
    std::size_t listed = 0;
    std::size_t unlisted = 0;
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        // Subtracting 1 leaves out the terminating null, so 11 characters take turns: entry 0 gets
        // "1", entry 4 a space, and entry 11 "1" again.
        const std::string probe = m_list[i] + appended[i % (sizeof appended - 1)];
        // The expected verdict comes from the source list and not from the lookup under test.
        const bool expected = std::binary_search(m_list.begin(), m_list.end(), probe);
        ++(expected ? listed : unlisted);
        qint32 Score = 1;
        const int result = DictionaryCheck(fromBytes(probe), Score);
        // A miss must also leave the score at 1, so a right result with a changed score counts as
        // wrong.
        if (result != (expected ? 1 : 0) || Score != (expected ? 0 : 1)) {
            if (++wrong <= 5)
                qWarning("wrong verdict for %s", probe.c_str());
        }
    }
    QCOMPARE(wrong, std::size_t{0});
    // If all probes fell on one side, a lookup that gave the same answer every time could pass.
    QVERIFY2(listed > 0 && unlisted > 0, "the probes should reach both outcomes");
}

QTEST_APPLESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
