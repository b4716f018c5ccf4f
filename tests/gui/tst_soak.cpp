#include <QTest>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#ifdef Q_OS_WIN
#include <windows.h>

#include <psapi.h>
#else
#include <unistd.h>
#endif

#include "errorbox.h"
#include "reelmodel.h"
#include "tform1.h"
#include "windowfixture.h"

using namespace zembrel;

namespace {

// AddressSanitizer keeps freed memory in quarantine, so resident memory is not
// the program's there; its leak check stands in for the bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

qint64 residentBytes()
{
#ifdef Q_OS_WIN
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return qint64(counters.WorkingSetSize);
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
#endif
}

} // namespace

// A thousand spins in one window, each followed by a nudge or a swap, as a
// long session would play: the window keeps working and its memory stays flat.
class TestSoak : public QObject, private WindowFixture
{
    Q_OBJECT

    // One spin, alone as the hidden button runs it, then what a player does
    // between spins: every other round nudges a reel with a won nudge, the
    // others swap two reels. Whether the round went as it should; a warning
    // says what went wrong.
    [[nodiscard]] bool playRound(int round)
    {
        const auto wrong = [](const char* what) {
            qWarning("%s", what);
            return false;
        };
        // Ten digits always earn a nudge; an empty pre-password draws every reel.
        const bool nudgeRound = round % 2 == 0;
        element<QLineEdit>("Edit1")->setText(nudgeRound ? QStringLiteral("1234568912") : QString());
        element<QPushButton>("Button1")->click();
        if (!finishPull())
            return false;
        const QString password = state().spreel.text();
        if (password.size() != reelCount)
            return wrong("the spin did not fill every reel");

        if (nudgeRound) {
            if (element("btnudge")->isHidden())
                return wrong("ten digits did not earn the nudge");
            QTest::mouseClick(element("btnudge"), Qt::LeftButton);
            if (!state().nudge)
                return wrong("NUDGE did not arm the nudge");
            clickReel(1 + round % reelCount);
            if (state().nudge)
                return wrong("the reel clicked was not nudged");
        } else {
            const int first = 1 + round % reelCount;
            const int second = 1 + (round + 3) % reelCount;
            clickReel(first);
            clickReel(second);
            QString swapped = password;
            std::swap(swapped[first - 1], swapped[second - 1]);
            if (state().spreel.text() != swapped)
                return wrong("the two reels clicked were not swapped");
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpFixture());
        openWindow();
    }

    void cleanupTestCase() { closeWindow(); }

    void thousandSpinsKeepMemoryFlat()
    {
        constexpr int rounds = 1000;
        QVERIFY(playRound(0));
        const qint64 afterFirst = residentBytes();
        QVERIFY(afterFirst > 0);

        qint64 halfway = 0;
        for (int round = 1; round < rounds; ++round) {
            if (!playRound(round) || !m_errors.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("round %1: %2").arg(round).arg(m_errors.join(u'\n'))));
            if (round == rounds / 2)
                halfway = residentBytes();
        }

        const qint64 atEnd = residentBytes();
        qInfo("resident memory after the first spin %lld KiB, then grown by %lld KiB at spin %d "
              "and %lld KiB at spin %d",
              afterFirst / 1024, (halfway - afterFirst) / 1024, rounds / 2,
              (atEnd - afterFirst) / 1024, rounds);
        if (underAddressSanitizer)
            QSKIP("resident memory is not the program's under AddressSanitizer");
        // Over the first hundred or so spins memory grows by about 3 MB as the
        // glyphs drawn and the allocator's arenas warm up; after that it stays
        // flat, so the second half may add at most 2 KB a spin.
        constexpr qint64 mib = 1024 * 1024;
        QVERIFY2(atEnd - afterFirst < 6 * mib, qPrintable(QString::number(atEnd - afterFirst)));
        QVERIFY2(atEnd - halfway < mib, qPrintable(QString::number(atEnd - halfway)));
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
