/*
 * Builds small bitmaps in memory, breaks one header field or length at a time, and checks the
 * verdict of checkBmp and the exact message readBmpFile raises for each. Data functions supply
 * rows of bytes with the expected problem or header values, and the test function of the same name
 * runs once per row. Fixture files are written by relative name, so all file tests rely on
 * initTestCase having moved the process into the temporary folder. Two further tests cover paths
 * that cannot be read as a file.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "bmpfile.h"
#include "error.h"

using namespace zembrel;

namespace {

// Writes the low byte first, the order bitmap headers use on any host. The array must already
// reach at + 1.
void putU16(QByteArray& bytes, int at, quint16 value)
{
    bytes[at] = char(value & 0xff);
    bytes[at + 1] = char(value >> 8);
}

// Little-endian as well: 60000 (0xEA60) is stored as 60 EA 00 00.
void putU32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// A well-formed 24-bit bitmap with a Windows 3 header; the fixtures below
// each break one thing in it.
QByteArray validBmp(int width = 3, int height = 2)
{
    // Rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, so the
    // default 3 x 2 picture has 24 bytes of pixels in a file of 78.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray bytes(54 + stride * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putU32(bytes, 2, quint32(bytes.size()));
    // The pixels start at 54, straight after the 14-byte file header and the 40-byte info header
    // whose size goes in at 14.
    putU32(bytes, 10, 54);
    putU32(bytes, 14, 40);
    putU32(bytes, 18, quint32(width));
    putU32(bytes, 22, quint32(height));
    putU16(bytes, 26, 1);
    putU16(bytes, 28, 24);
    // Varied pixel bytes let the comparison of the whole file in fixtures() notice misplaced or
    // altered data.
    for (int i = 54; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

// Takes its bytes by value, so the caller's array stays intact: many rows can start from one valid
// bitmap, and calls can be nested to change two fields.
QByteArray with32(QByteArray bytes, int at, quint32 value)
{
    putU32(bytes, at, value);
    return bytes;
}

QByteArray with16(QByteArray bytes, int at, quint16 value)
{
    putU16(bytes, at, value);
    return bytes;
}

// An 8-bit bitmap 2 x 1 with a palette of `colors` entries.
QByteArray paletteBmp(quint32 colors, quint32 declared)
{
    // Keeps only the 54 header bytes and puts the palette where the pixels were. The pixel offset
    // is set once the palette is in, so two colours give 54 + 8 = 62. The single row holds two
    // one-byte indices, padded to four bytes.
    QByteArray bytes = validBmp(2, 1);
    bytes.truncate(54);
    putU16(bytes, 28, 8);
    putU32(bytes, 46, declared);
    bytes.append(QByteArray(int(colors) * 4, '\x40'));
    putU32(bytes, 10, quint32(bytes.size()));
    bytes.append(QByteArray(4, '\x01'));
    return bytes;
}

// Opening with WriteOnly truncates, so a shorter fixture leaves no tail of the previous one under
// the same name. The function has to return void because QVERIFY and QCOMPARE leave it with a
// plain return.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestBmpFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void fixtures_data();
    void fixtures();
    void validHeaderIsRead_data();
    void validHeaderIsRead();
    void missingFileNamesSystemReason();
    void folderInPlaceOfFile();

private:
    QTemporaryDir m_dir;
    QString m_oldCurrent;
};

void TestBmpFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_oldCurrent = QDir::currentPath();
    // The program opens its pictures by relative name from the asset folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestBmpFile::cleanupTestCase()
{
    // Leaves the temporary folder before m_dir removes it, as Windows does not delete a process's
    // current folder.
    QDir::setCurrent(m_oldCurrent);
}

void TestBmpFile::fixtures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem"); // empty for a file that loads

    const QByteArray valid = validBmp();
    QTest::newRow("valid 24-bit file") << valid << QString();
    // A negative height marks rows stored top first; the size is still 3 x 2.
    QTest::newRow("valid top-down rows") << with32(valid, 22, quint32(-2)) << QString();
    QTest::newRow("palette of fewer colours than the depth allows")
        << paletteBmp(2, 2) << QString();
    QTest::newRow("zero-length file") << QByteArray() << "the file is empty";
    // At 12 bytes this is also shorter than the file header, so the expected message requires the
    // signature to be judged before the length.
    QTest::newRow("text file") << QByteArray("hello, world")
                               << "it does not start with the signature BM";
    QTest::newRow("file header only") << valid.left(14) << "the file ends inside its headers";
    QTest::newRow("info header cut in the middle")
        << valid.left(30) << "the file ends inside its headers";
    QTest::newRow("unknown info header size") << with32(valid, 14, 41) << "unknown header size 41";
    QTest::newRow("60000 x 60000 header")
        << with32(with32(valid, 18, 60000), 22, 60000) << "60000 x 60000 pixels is too large";
    // As a signed value this is -2147483648, whose magnitude does not fit in 32 signed bits; the
    // message must still give it as a positive number.
    QTest::newRow("height of the lowest 32-bit value")
        << with32(valid, 22, 0x80000000u) << "3 x 2147483648 pixels is too large";
    // Each side is exactly at the limit of 16384, so only the product can be refused.
    QTest::newRow("sides within limits, area beyond")
        << with32(with32(valid, 18, 16384), 22, 16384) << "16384 x 16384 pixels is too large";
    QTest::newRow("width at the side limit") << validBmp(16384, 1) << QString();
    QTest::newRow("width one past the side limit")
        << validBmp(16385, 1) << "16385 x 1 pixels is too large";
    // Past the area check, only the missing pixel data is wrong.
    QTest::newRow("area at the limit") << with32(with32(valid, 18, 16384), 22, 2048)
                                       << "the pixel data is cut short: 24 bytes of 100663296";
    QTest::newRow("area one row past the limit")
        << with32(with32(valid, 18, 16384), 22, 2049) << "16384 x 2049 pixels is too large";
    QTest::newRow("zero width") << with32(valid, 18, 0) << "it declares 0 x 2 pixels";
    QTest::newRow("two colour planes") << with16(valid, 26, 2) << "2 colour planes";
    QTest::newRow("bit depth 7") << with16(valid, 28, 7) << "unsupported bit depth 7";
    QTest::newRow("JPEG compression")
        << with32(valid, 30, 4) << "unsupported compression 4 at bit depth 24";
    QTest::newRow("run-length coding of a 24-bit picture")
        << with32(valid, 30, 1) << "unsupported compression 1 at bit depth 24";
    // Eight bits can index 256 colours, so 257 is the first count refused.
    QTest::newRow("palette larger than the depth allows")
        << paletteBmp(257, 257) << "257 palette colours at bit depth 8";
    // The palette should run from 54 to 62; cutting at 60 leaves 6 of its 8 bytes.
    QTest::newRow("palette past the end of the file")
        << paletteBmp(2, 2).left(60) << "the file ends inside its colour table";
    // 40 is past the file header but short of 54, where the info header ends.
    QTest::newRow("pixel offset inside the headers")
        << with32(valid, 10, 40) << "the pixel data starts inside the headers";
    QTest::newRow("pixel offset past the end")
        << with32(valid, 10, 4000) << "the pixel data starts past the end of the file";
    QTest::newRow("pixel data one byte short")
        << valid.left(valid.size() - 1) << "the pixel data is cut short: 23 bytes of 24";
}

// Each fixture goes through the file reader the loader uses, so the message
// the user would see is checked whole.
void TestBmpFile::fixtures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);

    const QString name = QStringLiteral("fixture.bmp");
    writeFile(name, bytes);
    if (problem.isEmpty()) {
        BmpHeader header;
        // The reader must hand back the file's bytes unchanged.
        QCOMPARE(readBmpFile(name, &header), bytes);
        QVERIFY(checkBmp(bytes).ok());
        return;
    }
    // The bare problem is checked first, then the same text as readBmpFile wraps it with the
    // file's name.
    QCOMPARE(checkBmp(bytes).problem, problem);
    try {
        readBmpFile(name);
        QFAIL("no error raised");
    } catch (const Error& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Bitmap image is not valid: \"fixture.bmp\" (%1)").arg(problem));
    }
}

void TestBmpFile::validHeaderIsRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("topDown");
    QTest::addColumn<int>("bitCount");

    QTest::newRow("bottom-up reel face size") << validBmp(98, 173) << 98 << 173 << false << 24;
    // The stored -4 must come out as height 4 with topDown set, not as a negative height.
    QTest::newRow("top-down rows")
        << with32(validBmp(5, 4), 22, quint32(-4)) << 5 << 4 << true << 24;
    QTest::newRow("8-bit palette") << paletteBmp(2, 2) << 2 << 1 << false << 8;
}

void TestBmpFile::validHeaderIsRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, topDown);
    QFETCH(int, bitCount);

    const BmpCheck check = checkBmp(bytes);
    QVERIFY2(check.ok(), qPrintable(check.problem));
    QCOMPARE(check.header.width, width);
    QCOMPARE(check.header.height, height);
    QCOMPARE(check.header.topDown, topDown);
    QCOMPARE(int(check.header.bitCount), bitCount);
}

void TestBmpFile::missingFileNamesSystemReason()
{
    try {
        // No other test here creates this name, so it is missing in whatever order the tests run.
        readBmpFile(QStringLiteral("spinreel3.bmp"));
        QFAIL("no error raised");
    } catch (const Error& error) {
#ifdef Q_OS_WIN
        // Windows words the reason itself, and Qt passes it on.
        QFile missing(QStringLiteral("spinreel3.bmp"));
        // Repeats the failing open to get the system's wording, which can vary with the language
        // of Windows.
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        const QString reason = missing.errorString();
#else
        const QString reason = QStringLiteral("No such file or directory");
#endif
        QCOMPARE(error.message(), QStringLiteral("Cannot open file \"spinreel3.bmp\". ") + reason);
    }
}

void TestBmpFile::folderInPlaceOfFile()
{
    // mkpath makes a folder whose own name is 65.bmp, so the path exists but cannot be read as a
    // file. The reason expected below is the same text on every platform, unlike that for a
    // missing file.
    QVERIFY(QDir().mkpath(QStringLiteral("font/65.bmp")));
    try {
        readBmpFile(QStringLiteral("font/65.bmp"));
        QFAIL("no error raised");
    } catch (const Error& error) {
        QCOMPARE(error.message(),
                 QStringLiteral("Cannot open file \"font/65.bmp\". Is a directory"));
    }
}

QTEST_GUILESS_MAIN(TestBmpFile)
#include "tst_bmpfile.moc"
