/*
 * Checks loadBitmap against pictures whose pixels are known beforehand. The helpers paint a test
 * picture and lay it out byte by byte as a 24-bit bitmap, and the tests write that to a temporary
 * directory, load it whole or in part, and compare the pixels. Further tests cover a palette
 * bitmap, parts that reach outside the picture and a file that ends too soon.
 */
#include <QTest>

#include <QTemporaryDir>

#include "bitmaploader.h"
#include "error.h"

using namespace zembrel;

namespace {

// A picture whose every pixel differs, so a swapped channel, a shifted row or
// a row taken from the wrong end shows.
QImage pattern(int width, int height)
{
    // qRgb keeps the low eight bits of each channel, so wide pictures wrap round: at x = 97 red is
    // 1652, stored as 116. The factors are odd, so the values still do not repeat within a row or
    // column of these sizes.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(17 * x + 3, 29 * y + 5, 7 * (x + y) + 11));
    return image;
}

// Writes the lowest byte first, whatever the machine's own byte order: 54 in four bytes becomes 36
// 00 00 00 in hex.
void putLe(QByteArray& bytes, qsizetype at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// A 24-bit bitmap written by hand, with its rows stored top row first when
// topDown (a negative height) and bottom row first otherwise.
QByteArray bitmap24(const QImage& image, bool topDown)
{
    // Each row is filled up to a multiple of four bytes: a width of 3 needs 9 bytes and takes 12,
    // a width of 4 needs exactly 12.
    const int stride = (image.width() * 3 + 3) / 4 * 4;
    // The two headers take 14 and 40 bytes. Everything starts as zero, so header fields not set
    // below and the row padding need no further writing.
    QByteArray bytes(54 + qsizetype(stride) * image.height(), '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe(bytes, 2, quint32(bytes.size()), 4);
    putLe(bytes, 10, 54, 4);
    putLe(bytes, 14, 40, 4);
    putLe(bytes, 18, quint32(image.width()), 4);
    putLe(bytes, 22, quint32(topDown ? -image.height() : image.height()), 4);
    putLe(bytes, 26, 1, 2);
    putLe(bytes, 28, 24, 2);
    for (int y = 0; y < image.height(); ++y) {
        // In a bottom-up file of height 3, the picture's row 0 is stored last, as row 2.
        const qsizetype row = 54 + qsizetype(stride) * (topDown ? y : image.height() - 1 - y);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The format stores blue first and red last.
            bytes[row + 3 * x] = char(qBlue(pixel));
            bytes[row + 3 * x + 1] = char(qGreen(pixel));
            bytes[row + 3 * x + 2] = char(qRed(pixel));
        }
    }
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
        // The file is closed as the function returns, so the bytes are on disk before the loader
        // opens it.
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
        const QString file = write(QStringLiteral("rows.bmp"), bitmap24(expected, topDown));

        const QImage loaded = loadBitmap(file);
        QCOMPARE(loaded.format(), QImage::Format_RGB32);
        QCOMPARE(loaded, expected);
        // Qt's own reader sees the same picture.
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), expected);
        // A part is cut from the right rows and columns.
        const QRect part(width / 2, 1, (width + 1) / 2, 2);
        // The part is the right half of the lower two rows: for width 98 it starts at column 49
        // and is 49 wide. Width 1 still gives one column, never an empty part.
        QCOMPARE(loadBitmap(file, part), expected.copy(part));
    }

    void partsAreCutToThePicture()
    {
        const QImage expected = pattern(4, 3);
        const QString file = write(QStringLiteral("part.bmp"), bitmap24(expected, false));
        // Only columns 2 and 3 and rows 1 and 2 exist, so the part shrinks to 2 by 2. One wholly
        // outside gives a null image, not an error.
        QCOMPARE(loadBitmap(file, QRect(2, 1, 99, 99)), expected.copy(2, 1, 2, 2));
        QVERIFY(loadBitmap(file, QRect(10, 10, 5, 5)).isNull());
    }

    void otherDepthsGoThroughQtsReader()
    {
        QImage palette = pattern(5, 4).convertToFormat(QImage::Format_Indexed8);
        const QString file = m_dir.filePath(QStringLiteral("palette.bmp"));
        QVERIFY(palette.save(file, "BMP"));
        // Compared with the palette picture and not with the pattern, so colours changed by the
        // reduction to a palette do not matter.
        QCOMPARE(loadBitmap(file).convertToFormat(QImage::Format_RGB32),
                 palette.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(loadBitmap(file, QRect(1, 1, 2, 2)).convertToFormat(QImage::Format_RGB32),
                 palette.convertToFormat(QImage::Format_RGB32).copy(1, 1, 2, 2));
    }

    void rowsCutShortAreRefused()
    {
        QByteArray bytes = bitmap24(pattern(3, 3), false);
        // Rows of three pixels end in three bytes of padding, so the lost byte holds no colour,
        // and the file must be refused all the same.
        bytes.chop(1);
        const QString file = write(QStringLiteral("short.bmp"), bytes);
        QVERIFY_THROWS_EXCEPTION(Error, loadBitmap(file));
    }
};

QTEST_MAIN(TestBitmapLoader)
#include "tst_bitmaploader.moc"
