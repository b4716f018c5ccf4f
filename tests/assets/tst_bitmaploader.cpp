#include <algorithm>

#include <QTest>

#include <QResource>
#include <QTemporaryDir>

#include "bitmaploader.h"
#include "error.h"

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
// when topDown (a negative height) and bottom row first otherwise. A 32-bit
// pixel's fourth byte, which the format leaves unused, is filler.
QByteArray bitmap(const QImage& image, int bitCount, bool topDown, char filler = char(0xff))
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
                bytes[at + 3] = filler;
        }
    }
    return bytes;
}

// Any bitmap, written by hand: the file header, an info header of headerSize
// bytes (the core header's sizes are 16-bit), what follows it (a palette or
// colour masks) and the pixel data.
QByteArray anyBitmap(int headerSize, int width, int height, int bits, quint32 compression,
                     const QByteArray& tables, const QByteArray& pixels,
                     const QList<quint32>& masksInside = {})
{
    QByteArray bytes(14 + headerSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    const qsizetype pixelOffset = 14 + headerSize + tables.size();
    putLe(bytes, 2, quint32(pixelOffset + pixels.size()), 4);
    putLe(bytes, 10, quint32(pixelOffset), 4);
    putLe(bytes, 14, quint32(headerSize), 4);
    if (headerSize == 12) {
        putLe(bytes, 18, quint32(width), 2);
        putLe(bytes, 20, quint32(height), 2);
        putLe(bytes, 22, 1, 2);
        putLe(bytes, 24, quint32(bits), 2);
    } else {
        putLe(bytes, 18, quint32(width), 4);
        putLe(bytes, 22, quint32(height), 4);
        putLe(bytes, 26, 1, 2);
        putLe(bytes, 28, quint32(bits), 2);
        putLe(bytes, 30, compression, 4);
        putLe(bytes, 34, quint32(pixels.size()), 4);
        for (int i = 0; i < masksInside.size(); ++i)
            putLe(bytes, 54 + 4 * i, masksInside[i], 4);
    }
    return bytes + tables + pixels;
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

QByteArray le32s(const QList<quint32>& values)
{
    QByteArray bytes(values.size() * 4, '\0');
    for (int i = 0; i < values.size(); ++i)
        putLe(bytes, 4 * i, values[i], 4);
    return bytes;
}

} // namespace

class TestBitmapLoader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return file.fileName();
    }

private Q_SLOTS:
    void readsTwentyFourBitRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("topDown");
        // Widths 1 to 4 give each of the four amounts of row padding.
        for (int width : {1, 2, 3, 4, 98})
            for (bool topDown : {false, true})
                QTest::addRow("%d wide, %s", width, topDown ? "top down" : "bottom up")
                    << width << 3 << topDown;
    }

    void readsTwentyFourBitRows()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, topDown);
        const QImage expected = pattern(width, height);
        const QString file = write(QStringLiteral("rows.bmp"), bitmap(expected, 24, topDown));

        const QImage loaded = loadBitmap(file);
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QCOMPARE(loaded, expected);
        // Qt's own reader sees the same picture.
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), expected);
        // A part is cut from the right rows and columns.
        const QRect part(width / 2, 1, (width + 1) / 2, 2);
        QCOMPARE(loadBitmap(file, part), expected.copy(part));
    }

    // Top-down rows whose filler bytes are all 0xff are shown from the file's
    // own bytes; the others are converted. All read as the same picture.
    void readsThirtyTwoBitRows_data()
    {
        QTest::addColumn<bool>("topDown");
        QTest::addColumn<char>("filler");
        QTest::newRow("top down, filler 0xff") << true << char(0xff);
        QTest::newRow("top down, filler 0") << true << char(0);
        QTest::newRow("bottom up, filler 0xff") << false << char(0xff);
    }

    void readsThirtyTwoBitRows()
    {
        QFETCH(bool, topDown);
        QFETCH(char, filler);
        const QImage expected = pattern(5, 4);
        const QString file =
            write(QStringLiteral("rows32.bmp"), bitmap(expected, 32, topDown, filler));

        const QImage loaded = loadBitmap(file);
        QCOMPARE(loaded.convertToFormat(QImage::Format_RGB32), expected);
        const QRect part(1, 2, 3, 2);
        QCOMPARE(loadBitmap(file, part).convertToFormat(QImage::Format_RGB32), expected.copy(part));
    }

    // The window's large pictures are drawn from the program's own image,
    // with no copy made at start.
    void builtInPicturesAreShownWhereTheyLie_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("reel window") << QStringLiteral(":/layout/reelwindow.bmp");
        QTest::newRow("lever") << QStringLiteral(":/layout/lever.bmp");
    }

    void builtInPicturesAreShownWhereTheyLie()
    {
        QFETCH(QString, name);
        const QResource stored(name);
        QVERIFY(stored.isValid());
        QCOMPARE(stored.compressionAlgorithm(), QResource::NoCompression);
        const QImage picture = loadBitmap(name);
        const uchar* bits = picture.constBits();
        QVERIFY(bits > stored.data() && bits < stored.data() + stored.size());
        QCOMPARE(picture, QImage(name).convertToFormat(QImage::Format_RGB32));
    }

    void partsAreCutToThePicture()
    {
        const QImage expected = pattern(4, 3);
        const QString file = write(QStringLiteral("part.bmp"), bitmap(expected, 24, false));
        QCOMPARE(loadBitmap(file, QRect(2, 1, 99, 99)), expected.copy(2, 1, 2, 2));
        QVERIFY(loadBitmap(file, QRect(10, 10, 5, 5)).isNull());
    }

    // Every depth and compression the check accepts, decoded by the
    // program's own decoder, as Qt's reader sees the same file.
    void everyFormDecodesAsQtReadsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRect>("part");
        const QRect whole;
        QTest::newRow("1-bit, two colours")
            << anyBitmap(40, 10, 3, 1, 0, noise(8, 1), noise(4 * 3, 2)) << whole;
        QTest::newRow("4-bit, sixteen colours, a part")
            << anyBitmap(40, 5, 3, 4, 0, noise(64, 3), noise(4 * 3, 4)) << QRect(1, 1, 3, 2);
        QTest::newRow("8-bit, a full palette")
            << anyBitmap(40, 7, 4, 8, 0, noise(1024, 5), noise(8 * 4, 6)) << whole;
        QTest::newRow("8-bit, core header with three-byte colours")
            << anyBitmap(12, 3, 2, 8, 0, noise(768, 7), noise(4 * 2, 8)) << whole;
        // Encoded runs, absolute runs (one padded to a 16-bit boundary), ends
        // of rows and the end of the picture; every pixel is written.
        const QByteArray rle8 = QByteArray::fromHex("0203"
                                                    "000301020400"
                                                    "0101"
                                                    "0000"
                                                    "0405"
                                                    "0206"
                                                    "0000"
                                                    "0607"
                                                    "0001");
        QTest::newRow("8-bit run-length coded")
            << anyBitmap(40, 6, 3, 8, 1, noise(1024, 9), rle8) << whole;
        const QByteArray rle4 = QByteArray::fromHex("0512"
                                                    "00033450"
                                                    "0000"
                                                    "0876"
                                                    "0001");
        QTest::newRow("4-bit run-length coded")
            << anyBitmap(40, 8, 2, 4, 2, noise(64, 10), rle4) << whole;
        QTest::newRow("16-bit, five bits a colour")
            << anyBitmap(40, 3, 3, 16, 0, {}, noise(8 * 3, 11)) << whole;
        QTest::newRow("16-bit, 5-6-5 masks after the header")
            << anyBitmap(40, 3, 2, 16, 3, le32s({0xf800, 0x07e0, 0x001f}), noise(8 * 2, 12))
            << whole;
        QTest::newRow("24-bit, a part")
            << anyBitmap(40, 4, 3, 24, 0, {}, noise(12 * 3, 13)) << QRect(1, 0, 2, 3);
        QTest::newRow("32-bit, bottom row first")
            << anyBitmap(40, 3, 2, 32, 0, {}, noise(12 * 2, 14)) << whole;
        QTest::newRow("32-bit, masks inside a Windows 5 header")
            << anyBitmap(124, 2, 2, 32, 3, {}, noise(8 * 2, 15), {0xff0000, 0xff00, 0xff, 0})
            << whole;
    }

    void everyFormDecodesAsQtReadsIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QRect, part);
        QImage expected;
        QVERIFY(expected.loadFromData(bytes, "BMP"));
        expected = expected.convertToFormat(QImage::Format_RGB32);
        const QString file = write(QStringLiteral("form.bmp"), bytes);
        const QImage decoded = loadBitmap(file, part);
        if (part.isValid())
            expected = expected.copy(part);
        // Qt fills the low bits of a channel narrower than a byte as its
        // version likes (five bits of 31 read as 248 in Qt 6.4, as 255 in
        // Qt 6.8); ours are the bits shifted up, as in Qt 6.4.
        if (!QByteArrayView(QTest::currentDataTag()).startsWith("16-bit")) {
            QCOMPARE(decoded, expected);
            return;
        }
        QCOMPARE(decoded.size(), expected.size());
        for (int y = 0; y < decoded.height(); ++y) {
            for (int x = 0; x < decoded.width(); ++x) {
                const QRgb a = decoded.pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                const int apart =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                QVERIFY2(apart <= 7, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
    }

    void runLengthGapsStayBlack()
    {
        // Two pixels of colour 1, a move two right and one up, one pixel, and
        // the end: everything the stream passes over is black.
        const QByteArray palette =
            le32s({0x000000ff, 0x0000ff00, 0x00ff0000}) + QByteArray(253 * 4, char(0x80));
        const QByteArray stream = QByteArray::fromHex("0201"
                                                      "00020201"
                                                      "0102"
                                                      "0001");
        const QString file =
            write(QStringLiteral("gaps.bmp"), anyBitmap(40, 6, 2, 8, 1, palette, stream));
        const QImage decoded = loadBitmap(file);
        const QRgb black = qRgb(0, 0, 0);
        QCOMPARE(decoded.pixel(0, 1), qRgb(0, 0xff, 0)); // bottom row, colour 1
        QCOMPARE(decoded.pixel(1, 1), qRgb(0, 0xff, 0));
        QCOMPARE(decoded.pixel(2, 1), black);
        QCOMPARE(decoded.pixel(4, 0), qRgb(0xff, 0, 0)); // moved to (4, top row), colour 2
        QCOMPARE(decoded.pixel(3, 0), black);
        QCOMPARE(decoded.pixel(5, 0), black);
    }

    void palettedPicturesDecode()
    {
        QImage palette = pattern(5, 4).convertToFormat(QImage::Format_Indexed8);
        const QString file = m_dir.filePath(QStringLiteral("palette.bmp"));
        QVERIFY(palette.save(file, "BMP"));
        QCOMPARE(loadBitmap(file).convertToFormat(QImage::Format_RGB32),
                 palette.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(loadBitmap(file, QRect(1, 1, 2, 2)).convertToFormat(QImage::Format_RGB32),
                 palette.convertToFormat(QImage::Format_RGB32).copy(1, 1, 2, 2));
    }

    void rowsCutShortAreRefused()
    {
        QByteArray bytes = bitmap(pattern(3, 3), 24, false);
        bytes.chop(1);
        const QString file = write(QStringLiteral("short.bmp"), bytes);
        QVERIFY_THROWS_EXCEPTION(Error, loadBitmap(file));
    }
};

QTEST_MAIN(TestBitmapLoader)
#include "tst_bitmaploader.moc"
