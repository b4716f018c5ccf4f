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

    void otherDepthsGoThroughQtsReader()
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
