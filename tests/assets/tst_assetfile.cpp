#include <cerrno>
#include <cstring>

#include <QTest>

#include <QDir>
#include <QFile>
#include <QResource>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>

#include "../gui/assetfixture.h"
#include "assetcatalogue.h"
#include "assetfile.h"
#include "assetfolder.h"
#include "error.h"
#include "namedpicture.h"
#include "pictureloader.h"

using namespace zembrel;

namespace {

// A 24-bit bitmap of the given size, all one grey.
QByteArray bitmap(int width, int height)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray bytes(54 + qsizetype(stride) * height, char(0x80));
    const auto put32 = [&bytes](int at, qint64 value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xff);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, bytes.size());
    put32(6, 0);
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    put32(26, 1 | (24 << 16)); // one plane, 24 bits
    for (int at = 30; at < 54; at += 4)
        put32(at, 0);
    return bytes;
}

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

// What the asset folder may hold in place of a file, and the limits on what
// is read from it. Each file is named as the program would open it.
class TestAssetFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_oldCurrent;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_oldCurrent = QDir::currentPath();
        setAssetFolder(m_dir.path());
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QVERIFY(QDir().mkpath(QStringLiteral("font")));
    }

    void cleanupTestCase()
    {
        setAssetFolder(QString());
        QDir::setCurrent(m_oldCurrent);
    }

    void cleanup()
    {
        QDir(QStringLiteral("font")).removeRecursively();
        QDir().mkpath(QStringLiteral("font"));
    }

    // None of these may hold the program: a blocking open of a pipe with no
    // writer, or a read of /dev/zero, would never end.
    void notARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << "pipe"
                                    << "It is a named pipe, not a regular file";
        QTest::newRow("link to /dev/zero") << "zero"
                                           << "It is a device, not a regular file";
        QTest::newRow("folder") << "folder"
                                << "Is a directory";
    }

    void notARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString name = QStringLiteral("font/65.bmp");
        if (kind == u"pipe")
            QCOMPARE(::mkfifo(name.toLocal8Bit().constData(), 0600), 0);
        else if (kind == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));
        else
            QVERIFY(QDir().mkpath(name));

        // Looked up first: the lookup builds the whole catalogue, which under
        // AddressSanitizer stays resident once freed.
        const Asset picture = namedPicture(name);
        const qint64 before = residentKiB();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(errorOf([&] { loadPicture(picture); }),
                     QStringLiteral("Cannot open file \"font/65.bmp\". ") + reason);
            QCOMPARE(errorOf([&] { readAssetFile(name, 1024); }),
                     QStringLiteral("Cannot open file \"font/65.bmp\". ") + reason);
        }
        QVERIFY2(residentKiB() - before < 4096, "memory grew while refusing the file");
    }

    // A file of exactly the cap is read whole; one byte more is not read.
    void fileSizeCap_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<bool>("read");
        QTest::newRow("at the cap") << qint64(1000) << qint64(1000) << true;
        QTest::newRow("one byte past the cap") << qint64(1001) << qint64(1000) << false;
        QTest::newRow("one byte short of the cap") << qint64(999) << qint64(1000) << true;
        // Past the first block the reader takes, where it grows its buffer.
        QTest::newRow("at a cap past 64 KiB") << qint64(70000) << qint64(70000) << true;
        QTest::newRow("one byte past a cap past 64 KiB") << qint64(70001) << qint64(70000) << false;
        QTest::newRow("empty, under any cap") << qint64(0) << qint64(0) << true;
    }

    void fileSizeCap()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, cap);
        QFETCH(bool, read);
        const QByteArray bytes(size, 'x');
        QVERIFY(writeFile(QStringLiteral("sized.bin"), bytes));
        QCOMPARE(readAssetFile(QStringLiteral("sized.bin"), cap),
                 read ? std::optional(bytes) : std::nullopt);
        QCOMPARE(
            errorOf([&] { readAssetFile(QStringLiteral("sized.bin"), cap, AssetKind::Sound); }),
            read
                ? QString()
                : QStringLiteral("Sound file is not valid: \"sized.bin\" (the file is too large)"));
    }

    // A file can hold more than its size said when it was opened: it grew
    // meanwhile, or it is one of the system's files that tell no size. The
    // cap holds all the same, counted on what is read.
    void fileHoldingMoreThanItsSizeSays_data()
    {
        QTest::addColumn<int>("shortBy"); // how far the cap falls short of what the file holds
        QTest::addColumn<bool>("read");
        QTest::newRow("cap at what it holds") << 0 << true;
        QTest::newRow("cap one byte short of what it holds") << 1 << false;
    }

    void fileHoldingMoreThanItsSizeSays()
    {
        QFETCH(int, shortBy);
        QFETCH(bool, read);
        // The command line of this process: the same at every read, and of size 0.
        const QString system = QStringLiteral("/proc/self/cmdline");
        QFile file(system);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(!content.isEmpty());
        QCOMPARE(QFileInfo(system).size(), 0);
        QVERIFY(QFile::link(system, QStringLiteral("font/65.bmp")));
        QCOMPARE(readAssetFile(QStringLiteral("font/65.bmp"), content.size() - shortBy),
                 read ? std::optional(content) : std::nullopt);
    }

    // A file built into the program is held to the same cap.
    void builtInFileSizeCap()
    {
        const QString name = layoutResource(leverPicture);
        const qint64 size = QResource(name).uncompressedSize();
        QVERIFY(size > 0);
        QCOMPARE(readAssetFile(name, size)->size(), size);
        QCOMPARE(readAssetFile(name, size - 1), std::nullopt);
    }

    // A link is read as what it leads to: the test fixtures link the asset
    // folder's files rather than copy them.
    void linkToARegularFileIsThatFile()
    {
        const QByteArray bytes("the file behind the link");
        QVERIFY(writeFile(QStringLiteral("target.bin"), bytes));
        QVERIFY(QFile::link(QDir::current().filePath(QStringLiteral("target.bin")),
                            QStringLiteral("font/65.bmp")));
        QCOMPARE(readAssetFile(QStringLiteral("font/65.bmp"), 1000), std::optional(bytes));
    }

    void linkLoopNamesTheFile()
    {
        QVERIFY(QFile::link(QStringLiteral("65.bmp"), QStringLiteral("font/65.bmp")));
        QCOMPARE(errorOf([] { loadPicture(namedPicture(QStringLiteral("font/65.bmp"))); }),
                 QStringLiteral("Cannot open file \"font/65.bmp\". ") +
                     QString::fromLocal8Bit(std::strerror(ELOOP)));
    }

    void hugeFileIsNotRead()
    {
        // A gigabyte that takes no disk: refused by its size, never read.
        QFile file(QStringLiteral("font/66.bmp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(1) << 30));
        file.close();
        const qint64 before = residentKiB();
        QCOMPARE(
            errorOf([] { loadPicture(namedPicture(QStringLiteral("font/66.bmp"))); }),
            QStringLiteral("Bitmap image is not valid: \"font/66.bmp\" (the file is too large)"));
        QVERIFY2(residentKiB() - before < 4096, "memory grew while refusing the file");
    }

    void oversizedPictureIsNotDecoded()
    {
        // A valid 16384 x 2048 glyph, 100 MB: refused by its size at once.
        const QString name = QStringLiteral("font/67.bmp");
        QByteArray header = bitmap(1, 1).left(54);
        qToLittleEndian<quint32>(16384, header.data() + 18);
        qToLittleEndian<quint32>(2048, header.data() + 22);
        QVERIFY(writeFile(name, header));
        QFile file(name);
        QVERIFY(file.resize(54 + qint64(16384) * 3 * 2048));
        const qint64 before = residentKiB();
        QCOMPARE(
            errorOf([&] { loadPicture(namedPicture(name)); }),
            QStringLiteral("Bitmap image is not valid: \"font/67.bmp\" (the file is too large)"));
        QVERIFY2(residentKiB() - before < 4096, "memory grew while refusing the picture");
    }

    // The window tests' asset folder links the generated files; a file a
    // test damages is its own, and the generated one stays as it was.
    void fixtureDamagesItsOwnFile()
    {
        const QString name = QStringLiteral("spinreel1.bmp");
        const QString generated = QDir(QStringLiteral(ZEMBREL_ASSET_DIR)).filePath(name);
        QFile source(generated);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray original = source.readAll();
        {
            AssetFixture assets;
            QVERIFY(!loadPicture(namedPicture(name)).isNull());
            QVERIFY(assets.damage(name, "not a picture"));
            QCOMPARE(errorOf([&] { loadPicture(namedPicture(name)); }),
                     QStringLiteral("Bitmap image is not valid: \"spinreel1.bmp\" (not a BMP "
                                    "picture)"));
            assets.restore();
            QVERIFY(!loadPicture(namedPicture(name)).isNull());
            QVERIFY(assets.remove(name));
            QVERIFY(!errorOf([&] { loadPicture(namedPicture(name)); }).isEmpty());
        }
        QVERIFY(source.seek(0));
        QCOMPARE(source.readAll(), original);
    }
};

QTEST_GUILESS_MAIN(TestAssetFile)
#include "tst_assetfile.moc"
