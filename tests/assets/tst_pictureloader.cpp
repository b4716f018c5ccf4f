#include <QTest>

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "../gui/assetfixture.h"
#include "assetcatalogue.h"
#include "assetfile.h"
#include "assetfolder.h"
#include "error.h"
#include "namedpicture.h"
#include "pictureloader.h"

using namespace zembrel;

namespace {

// A picture whose every pixel differs, so a swapped channel, a shifted row or
// a row taken from the wrong end shows.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(17 * x + 3, 29 * y + 5, 7 * (x + y) + 11));
    return image;
}

void putLe(QByteArray& bytes, qsizetype at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// A 24- or 32-bit bitmap written by hand, with its rows stored top row first
// when topDown (a negative height) and bottom row first otherwise.
QByteArray bitmap(const QImage& image, int bitCount = 24, bool topDown = false)
{
    const int bytesPerPixel = bitCount / 8;
    const int stride = (image.width() * bytesPerPixel + 3) / 4 * 4;
    QByteArray bytes(54 + qsizetype(stride) * image.height(), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe(bytes, 2, quint32(bytes.size()), 4);
    putLe(bytes, 10, 54, 4);
    putLe(bytes, 14, 40, 4);
    putLe(bytes, 18, quint32(image.width()), 4);
    putLe(bytes, 22, quint32(topDown ? -image.height() : image.height()), 4);
    putLe(bytes, 26, 1, 2);
    putLe(bytes, 28, quint32(bitCount), 2);
    for (int y = 0; y < image.height(); ++y) {
        const qsizetype row = 54 + qsizetype(stride) * (topDown ? y : image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const qsizetype at = row + qsizetype(bytesPerPixel) * x;
            bytes[at] = char(qBlue(pixel));
            bytes[at + 1] = char(qGreen(pixel));
            bytes[at + 2] = char(qRed(pixel));
            if (bytesPerPixel == 4)
                bytes[at + 3] = char(0xff);
        }
    }
    return bytes;
}

QByteArray with32(QByteArray bytes, int at, quint32 value)
{
    putLe(bytes, at, value, 4);
    return bytes;
}

// The generated asset folder, found before the test moves to a folder of its
// own: under Wine a path without a drive is taken on the current one.
QString& generatedFolder()
{
    static QString folder;
    return folder;
}

QByteArray generated(const QString& name)
{
    QFile file(QDir(generatedFolder()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// Bytes that look like nothing in particular, the same every run.
QByteArray noise(qsizetype size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = char(seed >> 16);
    }
    return bytes;
}

// A bitmap of a palette depth (1, 4 or 8 bits) or 16 bits, of the given
// pixel data, which is written as it is: the headers, a table of as many
// colours as the depth holds, then the data. compression is 0 for rows, 1 for
// 8-bit and 2 for 4-bit run-length coding.
QByteArray bitmapOfData(int width, int height, int bitCount, const QByteArray& data,
                        quint32 compression = 0)
{
    const int colours = bitCount <= 8 ? 1 << bitCount : 0;
    const int offset = 54 + 4 * colours;
    QByteArray bytes(offset, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe(bytes, 2, quint32(offset + data.size()), 4);
    putLe(bytes, 10, quint32(offset), 4);
    putLe(bytes, 14, 40, 4);
    putLe(bytes, 18, quint32(width), 4);
    putLe(bytes, 22, quint32(height), 4);
    putLe(bytes, 26, 1, 2);
    putLe(bytes, 28, quint32(bitCount), 2);
    putLe(bytes, 30, compression, 4);
    putLe(bytes, 34, quint32(data.size()), 4);
    for (int i = 0; i < colours; ++i) // a grey scale
        putLe(bytes, 54 + 4 * i, quint32(i * 0x010101 * (255 / (colours - 1))), 4);
    return bytes + data;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char(value));
    return bytes;
}

// Rows of a bit depth, each padded to four bytes, of bytes that look like
// nothing in particular.
QByteArray rowsOf(int width, int height, int bitCount)
{
    const int stride = (width * bitCount + 31) / 32 * 4;
    return noise(qsizetype(stride) * height, quint32(width * 31 + bitCount));
}

// 8-bit run-length coded pixels: each row a run of colour y over all but its
// last three pixels, then those three as literal pixels 1, 2 and 3; every row
// ends with an end of line but the last, which ends with the end of the
// bitmap.
QByteArray runLengthRows(int width, int height)
{
    QByteArray data;
    for (int y = 0; y < height; ++y) {
        for (int left = width - 3; left > 0; left -= 255)
            data += bytesOf({std::min(left, 255), y});
        data += bytesOf({0, 3, 1, 2, 3, 0}); // padded to a whole word
        data += bytesOf({0, y == height - 1 ? 1 : 0});
    }
    return data;
}

QString tooLarge(QSize size, QSize largest)
{
    return QStringLiteral("%1 x %2 pixels is larger than the %3 x %4 it can be shown at")
        .arg(size.width())
        .arg(size.height())
        .arg(largest.width())
        .arg(largest.height());
}

// The largest each kind of picture may be: as shown, at twice the size.
constexpr QSize largestGlyph = glyphSize * largestPictureScale;
constexpr QSize largestLever = leverSize * largestPictureScale;
constexpr QSize largestSmallStar = starSize(3) * largestPictureScale;

} // namespace

// Pictures are checked at the edge and decoded by Qt; each fault is named in
// the message the user sees.
class TestPictureLoader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_previous;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_previous = QDir::currentPath();
        // Canonical, so that it names its drive under Wine.
        generatedFolder() = QFileInfo(QStringLiteral(ZEMBREL_ASSET_DIR)).canonicalFilePath();
        QVERIFY(!generatedFolder().isEmpty());
        // The program opens its pictures in the asset folder, where the test
        // writes them by relative name.
        setAssetFolder(m_dir.path());
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void cleanupTestCase()
    {
        setAssetFolder(QString());
        QDir::setCurrent(m_previous);
    }

    void readsRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<bool>("topDown");
        // Widths 1 to 4 give each of the four amounts of row padding.
        for (int width : {1, 2, 3, 4, 98})
            for (bool topDown : {false, true})
                QTest::addRow("24-bit, %d wide, %s", width, topDown ? "top down" : "bottom up")
                    << width << 24 << topDown;
        QTest::newRow("32-bit, bottom up") << 5 << 32 << false;
        QTest::newRow("32-bit, top down") << 5 << 32 << true;
    }

    void readsRows()
    {
        QFETCH(int, width);
        QFETCH(int, bitCount);
        QFETCH(bool, topDown);
        const QImage expected = pattern(width, 3);
        QVERIFY(writeFile(QStringLiteral("font/65.bmp"), bitmap(expected, bitCount, topDown)));
        QCOMPARE(loadPicture(namedPicture(QStringLiteral("font/65.bmp")))
                     .convertToFormat(QImage::Format_RGB32),
                 expected);
    }

    void doubleSizePictureHasRatioTwo()
    {
        const QImage expected = pattern(6, 4);
        QVERIFY(writeFile(QStringLiteral("font/65@2x.png"), pngOf(expected)));
        const QImage loaded = loadPicture(namedPicture(QStringLiteral("font/65@2x.png")));
        QCOMPARE(loaded.devicePixelRatio(), 2.0);
        QImage plain = loaded.convertToFormat(QImage::Format_RGB32);
        plain.setDevicePixelRatio(1);
        QCOMPARE(plain, expected);
    }

    // What Qt's reader cannot read, told apart: nothing at all, not a picture
    // of the format, a header it cannot read, pixels it cannot read.
    void faults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        const QString glyph = QStringLiteral("font/65.bmp");
        const QString bitmapError =
            QStringLiteral("Bitmap image is not valid: \"font/65.bmp\" (%1)");
        const QByteArray valid = bitmap(pattern(3, 2));
        QTest::newRow("empty file")
            << glyph << QByteArray("") << bitmapError.arg("the file is empty");
        QTest::newRow("random bytes")
            << glyph << noise(600, 1) << bitmapError.arg("not a BMP picture");
        QTest::newRow("text") << glyph << QByteArray("hello, world")
                              << bitmapError.arg("not a BMP picture");
        QTest::newRow("a PNG file named .bmp")
            << glyph << pngOf(pattern(3, 2)) << bitmapError.arg("not a BMP picture");
        QTest::newRow("file header only")
            << glyph << valid.left(14) << bitmapError.arg("its header is damaged or cut short");
        QTest::newRow("info header cut in the middle")
            << glyph << valid.left(30) << bitmapError.arg("its header is damaged or cut short");
        QTest::newRow("bit depth 7") << glyph << with32(valid, 28, 7)
                                     << bitmapError.arg("its header is damaged or cut short");
        QTest::newRow("headers without pixels")
            << glyph << valid.left(54) << bitmapError.arg("its pixel data is damaged or cut short");
        QTest::newRow("a glyph declared 4000 x 4000 in a small file")
            << glyph << with32(with32(valid, 18, 4000), 22, 4000)
            << bitmapError.arg(tooLarge({4000, 4000}, largestGlyph));

        const QString twice = QStringLiteral("font/65@2x.png");
        const QString pictureError =
            QStringLiteral("Picture is not valid: \"font/65@2x.png\" (%1)");
        const QByteArray png = pngOf(pattern(4, 4));
        QTest::newRow("PNG: empty file")
            << twice << QByteArray("") << pictureError.arg("the file is empty");
        QTest::newRow("PNG: a bitmap") << twice << valid << pictureError.arg("not a PNG picture");
        QTest::newRow("PNG: cut short")
            << twice << png.left(png.size() - 20)
            << pictureError.arg("its pixel data is damaged or cut short");
        const QSize oneRowTooMany = largestGlyph + QSize(0, 1);
        QTest::newRow("PNG: one row too many")
            << twice << pngOf(pattern(oneRowTooMany.width(), oneRowTooMany.height()))
            << pictureError.arg(tooLarge(oneRowTooMany, largestGlyph));
        QTest::newRow("PNG: outside the catalogue")
            << QStringLiteral("font/x@2x.png") << png
            << QStringLiteral("Picture is not valid: \"font/x@2x.png\" (not a picture of the "
                              "asset folder)");
    }

    void faults()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QVERIFY(writeFile(name, bytes));
        QCOMPARE(errorOf([&] { loadPicture(namedPicture(name)); }), message);
    }

    // Every kind of picture, at either size, cut short anywhere is refused and
    // named, as Qt's bitmap reader would show the rows it did not reach with
    // whatever memory held.
    void cutShortPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("problem"); // empty: it loads

        const QString header = QStringLiteral("its header is damaged or cut short");
        const QString pixels = QStringLiteral("its pixel data is damaged or cut short");
        const QStringList pictures{glyphFileName('h'), spinFrameFile(1), leverFrameFile(2),
                                   starFile(1)};
        for (const QString& bitmapName : pictures) {
            const qsizetype size = generated(bitmapName).size();
            const auto row = [&](const char* where, const QString& name) {
                return &(QTest::addRow("%s: %s", qPrintable(name), where) << name);
            };
            // The generated bitmaps are of 24 bits, without a colour table.
            *row("whole", bitmapName) << size << QString();
            *row("inside the file header", bitmapName) << qsizetype(10) << header;
            *row("inside the info header", bitmapName) << qsizetype(30) << header;
            *row("the headers alone", bitmapName) << qsizetype(54) << pixels;
            *row("in the first row", bitmapName) << qsizetype(100) << pixels;
            *row("halfway", bitmapName) << size / 2 << pixels;
            *row("one byte short", bitmapName) << size - 1 << pixels;

            const QString twice = doubleSizeFile(bitmapName);
            const qsizetype pngSize = generated(twice).size();
            *row("whole", twice) << pngSize << QString();
            *row("inside the signature", twice)
                << qsizetype(4) << QStringLiteral("not a PNG picture");
            *row("inside the header chunk", twice) << qsizetype(20) << header;
            *row("halfway", twice) << pngSize / 2 << pixels;
            *row("without the end chunk", twice) << pngSize - 12 << pixels;
            *row("one byte short", twice) << pngSize - 1 << pixels;
        }
    }

    void cutShortPictures()
    {
        QFETCH(QString, name);
        QFETCH(qsizetype, length);
        QFETCH(QString, problem);
        const QByteArray whole = generated(name);
        QVERIFY2(!whole.isEmpty(), qPrintable(name));
        QVERIFY(writeFile(name, whole.left(length)));
        const bool twice = name.endsWith(u".png");
        QImage picture;
        QCOMPARE(errorOf([&] { picture = loadPicture(namedPicture(name)); }),
                 problem.isEmpty()
                     ? QString()
                     : QStringLiteral("%1 is not valid: \"%2\" (%3)")
                           .arg(QLatin1String(twice ? "Picture" : "Bitmap image"), name, problem));
        QCOMPARE(picture.isNull(), !problem.isEmpty());
    }

    // The rows Qt reads, at each bit depth, and where a colour table comes
    // first: a whole bitmap loads, one byte less is refused. Run-length coded
    // pixels are followed to their end: they must set every pixel.
    void layouts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem"); // empty: it loads

        const QString header = QStringLiteral("its header is damaged or cut short");
        const QString table = QStringLiteral("its colour table is damaged or cut short");
        const QString pixels = QStringLiteral("its pixel data is damaged or cut short");
        const int width = 9; // no depth's rows come out even
        const int height = 3;
        for (int bitCount : {1, 4, 8, 16}) {
            const QByteArray whole =
                bitmapOfData(width, height, bitCount, rowsOf(width, height, bitCount));
            QTest::addRow("%d-bit, whole", bitCount) << whole << QString();
            QTest::addRow("%d-bit, one byte short", bitCount) << whole.chopped(1) << pixels;
        }
        for (int bitCount : {24, 32}) {
            const QByteArray whole = bitmap(pattern(width, height), bitCount);
            QTest::addRow("%d-bit, whole", bitCount) << whole << QString();
            QTest::addRow("%d-bit, one byte short", bitCount) << whole.chopped(1) << pixels;
        }
        const QByteArray eightBit = bitmapOfData(width, height, 8, rowsOf(width, height, 8));
        QTest::newRow("8-bit, inside the colour table") << eightBit.left(54 + 500) << table;
        QTest::newRow("8-bit, the headers alone") << eightBit.left(54) << table;
        QTest::newRow("8-bit, a colour table of 257 colours")
            << with32(eightBit, 46, 257) << header;
        QTest::newRow("8-bit, a colour table of 4 colours") << with32(eightBit, 46, 4) << QString();
        // The pixels' offset is past what the file holds.
        QTest::newRow("24-bit, the pixels' offset past the end")
            << with32(bitmap(pattern(width, height)), 10, 1000) << pixels;
        QTest::newRow("an info header of 44 bytes")
            << with32(bitmap(pattern(width, height)), 14, 44) << header;

        const QByteArray coded = runLengthRows(width, height);
        QTest::newRow("run-length, whole") << bitmapOfData(width, height, 8, coded, 1) << QString();
        QTest::newRow("run-length, one byte short")
            << bitmapOfData(width, height, 8, coded.chopped(1), 1) << pixels;
        QTest::newRow("run-length, inside a row")
            << bitmapOfData(width, height, 8, coded.left(5), 1) << pixels;
        QTest::newRow("run-length, without the end of the bitmap")
            << bitmapOfData(width, height, 8, coded.chopped(2), 1) << pixels;
        QByteArray shortRow = coded;
        shortRow[0] = char(width - 4); // the first row ends one pixel early
        QTest::newRow("run-length, a row left short")
            << bitmapOfData(width, height, 8, shortRow, 1) << pixels;
        QByteArray longRow = coded;
        longRow[0] = char(width - 2);
        QTest::newRow("run-length, a row too long")
            << bitmapOfData(width, height, 8, longRow, 1) << pixels;
        QByteArray jump = coded;
        jump.replace(0, 2, bytesOf({0, 2, width - 3, 0}));
        QTest::newRow("run-length, a jump over pixels")
            << bitmapOfData(width, height, 8, jump, 1) << pixels;
        // 4-bit: each row one run of two alternating colours.
        QByteArray coded4;
        for (int y = 0; y < height; ++y)
            coded4 += bytesOf({width, 0x12 + y}) +
                      (y == height - 1 ? QByteArray("\0\1", 2) : QByteArray("\0\0", 2));
        QTest::newRow("4-bit run-length, whole")
            << bitmapOfData(width, height, 4, coded4, 2) << QString();
        QTest::newRow("4-bit run-length, one byte short")
            << bitmapOfData(width, height, 4, coded4.chopped(1), 2) << pixels;
    }

    void layouts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const QString name = QStringLiteral("font/65.bmp");
        QVERIFY(writeFile(name, bytes));
        QCOMPARE(
            errorOf([&] { QCOMPARE(loadPicture(namedPicture(name)).size(), QSize(9, 3)); }),
            problem.isEmpty()
                ? QString()
                : QStringLiteral("Bitmap image is not valid: \"font/65.bmp\" (%1)").arg(problem));
    }

    // A complete run-length coding sets every pixel as it says.
    void runLengthPixels()
    {
        const int width = 300; // two runs and a literal run a row
        const int height = 4;
        // Wider than a glyph: a picture outside the catalogue.
        QVERIFY(writeFile(QStringLiteral("any.bmp"),
                          bitmapOfData(width, height, 8, runLengthRows(width, height), 1)));
        QImage picture;
        QCOMPARE(errorOf([&] { picture = loadPicture(namedPicture(QStringLiteral("any.bmp"))); }),
                 QString());
        QCOMPARE(picture.size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            const int stored = height - 1 - y; // the rows are stored bottom row first
            for (int x = 0; x < width - 3; ++x)
                QCOMPARE(picture.pixelIndex(x, y), stored);
            for (int i = 1; i <= 3; ++i)
                QCOMPARE(picture.pixelIndex(width - 4 + i, y), i);
        }
    }

    // The picture's size is held to where it is shown before any pixel is
    // taken, and the file's size before it is read: each at its very edge.
    void limits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("padding"); // bytes after the picture, which Qt leaves alone
        QTest::addColumn<QString>("problem");
        const QSize wider(1, 0), taller(0, 1);
        QTest::newRow("a glyph at twice the reel face")
            << "font/65.bmp" << largestGlyph << qint64(0) << "";
        QTest::newRow("a glyph one column wider")
            << "font/65.bmp" << largestGlyph + wider << qint64(0)
            << tooLarge(largestGlyph + wider, largestGlyph);
        QTest::newRow("a glyph one row taller")
            << "font/65.bmp" << largestGlyph + taller << qint64(0)
            << tooLarge(largestGlyph + taller, largestGlyph);
        QTest::newRow("the small star at twice its size")
            << "font/goldstar3.bmp" << largestSmallStar << qint64(0) << "";
        QTest::newRow("the small star one pixel wider")
            << "font/goldstar3.bmp" << largestSmallStar + wider << qint64(0)
            << tooLarge(largestSmallStar + wider, largestSmallStar);
        QTest::newRow("a lever frame at twice its size")
            << "arm1.bmp" << largestLever << qint64(0) << "";
        QTest::newRow("a lever frame one row taller")
            << "arm1.bmp" << largestLever + taller << qint64(0)
            << tooLarge(largestLever + taller, largestLever);
        // A file of exactly the cap is read; one byte more is not.
        const QSize star = largestSmallStar;
        const qint64 cap = maxPictureFileBytes(star);
        const qint64 bytes = bitmap(pattern(star.width(), star.height())).size();
        QTest::newRow("the small star's file at the cap")
            << "font/goldstar3.bmp" << star << cap - bytes << "";
        QTest::newRow("the small star's file one byte past the cap")
            << "font/goldstar3.bmp" << star << cap - bytes + 1 << "the file is too large";
    }

    void limits()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qint64, padding);
        QFETCH(QString, problem);
        QVERIFY(writeFile(name, bitmap(pattern(size.width(), size.height())) +
                                    QByteArray(padding, '\0')));
        QImage image;
        const QString error = errorOf([&] { image = loadPicture(namedPicture(name)); });
        QCOMPARE(error,
                 problem.isEmpty()
                     ? QString()
                     : QStringLiteral("Bitmap image is not valid: \"%1\" (%2)").arg(name, problem));
        if (problem.isEmpty())
            QCOMPARE(image.size(), size);
    }

    // A picture outside the catalogue is bounded by the cap on any picture
    // file and by Qt's allocation limit, at four bytes a pixel, each at its
    // edge. A bitmap's file must hold all its pixels, so a picture that
    // reaches the allocation limit in a file within the cap is a run-length
    // coded one.
    void limitsOutsideTheCatalogue_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("fileBytes"); // the file made this long with zeros
        QTest::addColumn<QString>("problem");
        const int width = 8192;
        const int height = int((qint64(maxAnyPictureMegabytes) << 20) / 4 / width);
        const auto coded = [](int w, int h) {
            return bitmapOfData(w, h, 8, runLengthRows(w, h), 1);
        };
        const QByteArray atTheLimit = coded(width, height);
        QTest::newRow("at the allocation limit")
            << QSize(width, height) << atTheLimit << qint64(0) << "";
        QTest::newRow("at the allocation limit, without pixels")
            << QSize(width, height) << atTheLimit.left(54 + 1024) << qint64(0)
            << "its pixel data is damaged or cut short";
        QTest::newRow("one row past the allocation limit")
            << QSize(width, height + 1) << coded(width, height + 1) << qint64(0)
            << QStringLiteral("%1 x %2 pixels is too large").arg(width).arg(height + 1);
        const QByteArray small = bitmap(pattern(4, 4));
        QTest::newRow("a file at the cap") << QSize(4, 4) << small << maxAnyPictureFileBytes << "";
        QTest::newRow("a file one byte past the cap")
            << QSize(4, 4) << small << maxAnyPictureFileBytes + 1 << "the file is too large";
    }

    void limitsOutsideTheCatalogue()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, fileBytes);
        QFETCH(QString, problem);
        const QString name = QStringLiteral("any.bmp");
        QVERIFY(writeFile(name, bytes));
        if (fileBytes > 0) {
            QFile file(name);
            QVERIFY(file.resize(fileBytes)); // a hole: it takes no disk
        }
        QImage picture;
        QCOMPARE(errorOf([&] { picture = loadPicture(namedPicture(name)); }),
                 problem.isEmpty()
                     ? QString()
                     : QStringLiteral("Bitmap image is not valid: \"any.bmp\" (%1)").arg(problem));
        if (problem.isEmpty())
            QCOMPARE(picture.size(), size);
    }

    // Qt's allocation limit is the whole program's: narrowed for one
    // picture, it is put back afterwards, whether the picture loaded or not.
    void allocationLimitIsPutBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null for a built-in picture
        QTest::addColumn<bool>("loads");
        QTest::newRow("a glyph") << "font/65.bmp" << bitmap(pattern(3, 2)) << true;
        QTest::newRow("a glyph without its pixels")
            << "font/65.bmp" << bitmap(pattern(3, 2)).left(54) << false;
        QTest::newRow("a picture outside the catalogue")
            << "any.bmp" << bitmap(pattern(3, 2)) << true;
        QTest::newRow("a built-in picture") << "lever.bmp" << QByteArray() << true;
    }

    void allocationLimitIsPutBack()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loads);
        if (!bytes.isNull())
            QVERIFY(writeFile(name, bytes));
        const int before = QImageReader::allocationLimit();
        const auto restore = qScopeGuard([before] { QImageReader::setAllocationLimit(before); });
        // A value of the test's own, which no picture's limit is.
        const int ours = 1000;
        QImageReader::setAllocationLimit(ours);
        const QString error = errorOf([&] {
            if (bytes.isNull())
                loadPicture(layoutAsset(name));
            else
                loadPicture(namedPicture(name));
        });
        QCOMPARE(error.isEmpty(), loads);
        QCOMPARE(QImageReader::allocationLimit(), ours);
    }

    // The built-in pictures have no place that bounds them; Qt's allocation
    // limit does.
    void builtInPicturesLoad_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("reel window") << "reelwindow.bmp" << reelWindowPictureSize;
        QTest::newRow("emblem, drawn large") << "emblem.png" << QSize(2300, 2300);
    }

    void builtInPicturesLoad()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QCOMPARE(loadPicture(layoutAsset(file)).size(), size);
    }
};

QTEST_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
