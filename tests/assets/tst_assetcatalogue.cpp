#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "assetcatalogue.h"
#include "geometry.h"
#include "glyphset.h"
#include "namedpicture.h"
#include "pictureloader.h"

using namespace zembrel;

namespace {

const QString assetDir = QStringLiteral(ZEMBREL_ASSET_DIR);
const QString layoutDir = QStringLiteral(ZEMBREL_BINARY_DIR "/generated/layout");
const QString generator = QStringLiteral(ZEMBREL_BINARY_DIR "/bin/zembrel-assetgen");

struct Rgb
{
    int r = 0, g = 0, b = 0;

    bool operator==(const Rgb&) const = default;
    int grey() const { return (r * 11 + g * 16 + b * 5) / 32; }
};

char* toString(const Rgb& c)
{
    return QTest::toString(QStringLiteral("rgb(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b));
}

constexpr Rgb buttonFace{240, 240, 240};

// A bitmap read through the program's own loader, with pixel access.
struct Picture
{
    QImage image;

    // Any bitmap, as the test finds it: nothing bounds it.
    explicit Picture(const QString& path)
        : image(loadPicture({AssetType::Bitmap, path, path, QSize()})
                    .convertToFormat(QImage::Format_RGB32))
    {
    }

    QSize size() const { return image.size(); }

    Rgb pixel(int x, int y) const
    {
        const QRgb p = image.pixel(x, y);
        return {qRed(p), qGreen(p), qBlue(p)};
    }
};

// The fields of a bitmap file's headers that say how its pixels are stored.
struct BmpLayout
{
    int bitCount = 0;
    quint32 compression = 0;
    bool bottomUp = false;
};

BmpLayout bmpLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(54);
    if (head.size() < 54 || !head.startsWith("BM"))
        return {};
    return {qFromLittleEndian<quint16>(head.constData() + 28),
            qFromLittleEndian<quint32>(head.constData() + 30),
            qFromLittleEndian<qint32>(head.constData() + 22) > 0};
}

// The chunk types of a PNG file in order, and its header fields.
struct PngInfo
{
    QSize size;
    int bitDepth = 0;
    int colorType = 0; // 2 RGB, 6 RGBA
    QStringList chunks;
};

PngInfo readPng(const QString& path)
{
    QFile file(path);
    PngInfo info;
    if (!file.open(QIODevice::ReadOnly))
        return info;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return info;
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        const QByteArray type = bytes.mid(at + 4, 4);
        info.chunks.append(QString::fromLatin1(type));
        if (type == "IHDR") {
            info.size = QSize(qFromBigEndian<qint32>(bytes.constData() + at + 8),
                              qFromBigEndian<qint32>(bytes.constData() + at + 12));
            info.bitDepth = uchar(bytes[at + 16]);
            info.colorType = uchar(bytes[at + 17]);
        }
        at += 12 + length;
    }
    return info;
}

QStringList glyphFiles()
{
    QStringList names;
    for (qint32 code : glyphCodes())
        names.append(glyphFileName(code));
    return names;
}

// Every file under a folder, by path relative to it, with its bytes.
QMap<QString, QByteArray> folderContents(const QString& root)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            contents.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return contents;
}

qint16 sampleAt(const QByteArray& wav, qsizetype index)
{
    return qFromLittleEndian<qint16>(wav.constData() + 44 + index * 2);
}

} // namespace

class TestAssetCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void generatorIsDeterministic();
    void bitmaps_data();
    void bitmaps();
    void glyphBackgroundMatchesTheFaces();
    void facesStandAtTheirPlaces();
    void leverMatchesTheReelWindow();
    void starBackgroundIsTheBottomLeftPixel_data();
    void starBackgroundIsTheBottomLeftPixel();
    void sounds_data();
    void sounds();
    void pngPictures_data();
    void pngPictures();
    void doubleSizePictures_data();
    void doubleSizePictures();
};

void TestAssetCatalogue::generatorIsDeterministic()
{
#ifdef Q_OS_WIN
    QSKIP("The generator runs on the build machine, not under Windows");
#endif
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    for (const QTemporaryDir* dir : {&first, &second}) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(generator, {dir->filePath(QStringLiteral("assets")),
                              dir->filePath(QStringLiteral("generated"))});
        QVERIFY2(run.waitForFinished(-1), qPrintable(run.errorString()));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
    }
    const auto a = folderContents(first.path());
    const auto b = folderContents(second.path());
    // Spin frames, lever frames, stars and a glyph for every character the
    // reels show, each also at twice the size; the sounds; the layout's
    // pictures (four of them also at twice the size) and their resource list;
    // the scalable icon and the Windows icon; the lists of the browser's four packs.
    QCOMPARE(a.size(), (5 + 4 + 3 + glyphCodes().size()) * 2 + 4 + (6 + 4 + 1) + 2 + 4);
    QCOMPARE(a.keys(), b.keys());
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        QVERIFY2(it.value() == b.value(it.key()), qPrintable(it.key() + " differs between runs"));
}

void TestAssetCatalogue::bitmaps_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("exact"); // otherwise size is a bound
    // A glyph covers the last spin frame completely, so every glyph and spin
    // frame has the first spin frame's size (read once, here: under Wine each
    // picture read costs a tenth of a second, and there are some 700 glyphs).
    QTest::addColumn<QSize>("sameAs"); // invalid: no such rule

    // All are plain 24-bit bitmaps, rows bottom-up, of the size they are shown at.
    const QSize spinFrame = Picture(QDir(assetDir).filePath(spinFrameFile(1))).size();
    auto row = [](const QString& dir, const QString& name, QSize size, bool exact = true,
                  QSize sameAs = QSize()) {
        QTest::newRow(qPrintable(name)) << QDir(dir).filePath(name) << size << exact << sameAs;
    };
    for (int n = 1; n <= spinFrameCount; ++n)
        row(assetDir, spinFrameFile(n), glyphSize, false, spinFrame);
    for (int n = 1; n <= leverPoseCount; ++n)
        row(assetDir, leverFrameFile(n), leverSize);
    for (int n = 1; n <= starCount; ++n)
        row(assetDir, starFile(n), starSize(n));
    for (const QString& name : glyphFiles())
        row(assetDir, name, glyphSize, false, spinFrame);
    row(layoutDir, reelWindowPicture, reelWindowPictureSize);
    row(layoutDir, spareDrumPicture, spareDrumPart);
    row(layoutDir, leverPicture, leverSize);
}

void TestAssetCatalogue::bitmaps()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, exact);
    QFETCH(QSize, sameAs);

    const BmpLayout layout = bmpLayout(path);
    QCOMPARE(layout.bitCount, 24);
    QCOMPARE(layout.compression, 0u);
    QVERIFY(layout.bottomUp);
    const Picture picture(path);
    if (exact) {
        QCOMPARE(picture.size(), size);
    } else {
        QVERIFY(picture.size().width() <= size.width());
        QVERIFY(picture.size().height() <= size.height());
    }
    if (sameAs.isValid())
        QCOMPARE(picture.size(), sameAs);
}

// Drawn 2 right of and 1 below a face's corner, the blank glyph disappears.
void TestAssetCatalogue::glyphBackgroundMatchesTheFaces()
{
    const Picture window(QDir(layoutDir).filePath(reelWindowPicture));
    for (const char* blank : {"font/32.bmp", "font/160.bmp"}) {
        const Picture glyph(QDir(assetDir).filePath(QString::fromLatin1(blank)));
        for (int reel = 1; reel <= reelCount; ++reel) {
            const QPoint at = reelFaceCorner(reel) + glyphOffset;
            for (int y = 0; y < glyph.size().height(); ++y) {
                for (int x = 0; x < glyph.size().width(); x += 7) {
                    if (glyph.pixel(x, y) != window.pixel(at.x() + x, at.y() + y))
                        QFAIL(qPrintable(QStringLiteral("%1 differs from reel %2 at %3,%4")
                                             .arg(QString::fromLatin1(blank))
                                             .arg(reel)
                                             .arg(x)
                                             .arg(y)));
                }
            }
        }
    }
    // And a printable character does put dark ink in the middle of the face.
    const Picture letter(assetDir + QStringLiteral("/font/72.bmp"));
    QVERIFY(letter.pixel(glyphSize.width() / 2, glyphSize.height() / 2).grey() < 80);
}

void TestAssetCatalogue::facesStandAtTheirPlaces()
{
    const Picture window(QDir(layoutDir).filePath(reelWindowPicture));
    QCOMPARE(window.size(), reelWindowPictureSize);
    for (int reel = 1; reel <= reelCount; ++reel) {
        const QRect face(reelFaceCorner(reel), reelFaceSize);
        const int middle = face.top() + face.height() / 2;
        const int centre = face.left() + face.width() / 2;
        // Brightest across the middle, mid grey at the top and bottom rows.
        QVERIFY(window.pixel(face.left(), middle).grey() >= 245);
        QVERIFY(window.pixel(face.right(), middle).grey() >= 245);
        QCOMPARE(window.pixel(face.left(), middle), window.pixel(face.right(), middle));
        QVERIFY(qAbs(window.pixel(centre, face.top()).grey() - 198) <= 6);
        QVERIFY(qAbs(window.pixel(centre, face.bottom()).grey() - 198) <= 6);
        // Outside the face: a groove, an end cap or the rim, all darker.
        QVERIFY(window.pixel(face.left() - 1, middle).grey() < 200);
        QVERIFY(window.pixel(face.right() + 1, middle).grey() < 200);
        QVERIFY(window.pixel(centre, face.top() - 2).grey() < 200);
        QVERIFY(window.pixel(centre, face.bottom() + 2).grey() < 200);
    }
    // Background everywhere away from the drum.
    const QPoint farCorner(reelWindowPictureSize.width() - 1, reelWindowPictureSize.height() - 1);
    for (const QPoint p : {QPoint(0, 0), QPoint(600, 50), farCorner})
        QCOMPARE(window.pixel(p.x(), p.y()), buttonFace);
    // The corner of the spare drum that the big star's element shows at
    // first is background too, and that is all of its picture.
    const Picture spare(QDir(layoutDir).filePath(spareDrumPicture));
    QCOMPARE(spare.size(), spareDrumPart);
    for (int y = 0; y < spare.size().height(); ++y)
        for (int x = 0; x < spare.size().width(); ++x)
            QCOMPARE(spare.pixel(x, y), buttonFace);
}

// The lever element lies over the reel window's right end.
void TestAssetCatalogue::leverMatchesTheReelWindow()
{
    const Picture window(QDir(layoutDir).filePath(reelWindowPicture));
    const Picture lever(QDir(layoutDir).filePath(leverPicture));
    const int left = leverPlace.x() - reelWindowPlace.x();
    QCOMPARE(leverPlace.y(), reelWindowPlace.y());
    QCOMPARE(lever.size(), leverSize);
    for (int y = 0; y < leverSize.height(); ++y) {
        for (int x = 0; x < leverSize.width(); ++x) {
            if (lever.pixel(x, y) != window.pixel(left + x, y))
                QFAIL(qPrintable(QStringLiteral("lever differs at %1,%2").arg(x).arg(y)));
        }
    }
    // The first lever frame is the lever at rest, stored as the asset folder's
    // pictures are.
    const Picture arm1(QDir(assetDir).filePath(leverFrameFile(1)));
    QCOMPARE(arm1.image, lever.image);
    // The red knob sits at the top of the picture at rest, and lower in each
    // later frame.
    int previousTop = -1;
    for (int n = 1; n <= leverPoseCount; ++n) {
        const Picture arm(QDir(assetDir).filePath(leverFrameFile(n)));
        int top = -1;
        for (int y = 0; y < leverSize.height() && top < 0; ++y) {
            const Rgb p = arm.pixel(leverSize.width() / 2, y);
            if (p.r > 150 && p.g < 80)
                top = y;
        }
        QVERIFY2(top > previousTop, qPrintable(QStringLiteral("arm%1").arg(n)));
        previousTop = top;
    }
}

void TestAssetCatalogue::starBackgroundIsTheBottomLeftPixel_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("large") << QStringLiteral("font/goldstar1.bmp");
    QTest::newRow("medium") << QStringLiteral("font/goldstar2.bmp");
    QTest::newRow("small") << QStringLiteral("font/goldstar3.bmp");
}

void TestAssetCatalogue::starBackgroundIsTheBottomLeftPixel()
{
    QFETCH(QString, name);
    const Picture star(QDir(assetDir).filePath(name));
    const int n = star.size().width();
    const Rgb key = star.pixel(0, n - 1);
    QCOMPARE(key, buttonFace);
    QCOMPARE(star.pixel(0, 0), key);
    QCOMPARE(star.pixel(n - 1, 0), key);
    QCOMPARE(star.pixel(n - 1, n - 1), key);
    const Rgb centre = star.pixel(n / 2, n / 2);
    QVERIFY(centre != key);
    QVERIFY(centre.r > 180 && centre.b < 120); // gold
}

void TestAssetCatalogue::sounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::newRow("spin loop") << QStringLiteral("180153351-slot-machine-spin-loop-01.wav") << 2.5
                               << 3.5;
    QTest::newRow("lever pull") << QStringLiteral("180153334-slot-machine-pull-lever.wav") << 0.4
                                << 0.6;
    QTest::newRow("sweep") << QStringLiteral("sweep-transition.wav") << 0.5 << 0.7;
    QTest::newRow("lucky seven") << QStringLiteral("Lucky_seven.wav") << 1.3 << 1.7;
}

void TestAssetCatalogue::sounds()
{
    QFETCH(QString, name);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);

    QFile file(QDir(assetDir).filePath(name));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray wav = file.readAll();
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 20), quint16(1)); // PCM
    QCOMPARE(qFromLittleEndian<quint32>(wav.constData() + 24), 44100u);
    QCOMPARE(qFromLittleEndian<quint16>(wav.constData() + 34), quint16(16));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const quint16 channels = qFromLittleEndian<quint16>(wav.constData() + 22);
    const quint32 dataBytes = qFromLittleEndian<quint32>(wav.constData() + 40);
    QCOMPARE(qsizetype(dataBytes), wav.size() - 44);

    const qsizetype samples = dataBytes / 2;
    const double seconds = double(samples) / channels / 44100;
    QVERIFY2(seconds >= minSeconds && seconds <= maxSeconds, qPrintable(QString::number(seconds)));
    int peak = 0;
    for (qsizetype i = 0; i < samples; ++i)
        peak = qMax(peak, qAbs(int(sampleAt(wav, i))));
    QVERIFY2(peak > 8000, "too quiet to hear");
    // Starting and stopping at silence: no click at either end.
    QVERIFY(qAbs(sampleAt(wav, 0)) < 64);
    QVERIFY(qAbs(sampleAt(wav, samples - 1)) < 64);
}

void TestAssetCatalogue::pngPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colorType");
    QTest::addColumn<QStringList>("requiredChunks");

    QTest::newRow("gold rod, RGB without alpha")
        << QStringLiteral("goldrod.png") << QSize(17, 221) << 2 << QStringList();
    QTest::newRow("emblem with colour profile and text")
        << QStringLiteral("emblem.png") << QSize(2300, 2300) << 2
        << QStringList{QStringLiteral("iCCP"), QStringLiteral("tEXt")};
    QTest::newRow("icon, 32 bits a pixel")
        << QStringLiteral("icon32.png") << QSize(32, 32) << 6 << QStringList();
}

void TestAssetCatalogue::pngPictures()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, colorType);
    QFETCH(QStringList, requiredChunks);

    const PngInfo png = readPng(QDir(layoutDir).filePath(name));
    QCOMPARE(png.size, size);
    QCOMPARE(png.bitDepth, 8);
    QCOMPARE(png.colorType, colorType);
    for (const QString& chunk : requiredChunks)
        QVERIFY2(png.chunks.contains(chunk), qPrintable(chunk));
    QVERIFY(png.chunks.contains(QStringLiteral("IEND")));
}

void TestAssetCatalogue::doubleSizePictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("builtIn");
    for (const AssetFile& file : assetCatalogue(glyphCodes())) {
        if (!file.size.isEmpty())
            QTest::newRow(qPrintable(file.name)) << file.name << false;
    }
    QStringList layoutFiles;
    for (const LayoutPicture& entry : layoutPictures()) {
        if (entry.doubleSize && !layoutFiles.contains(entry.file))
            layoutFiles.append(entry.file);
    }
    for (const QString& file : layoutFiles)
        QTest::newRow(qPrintable(file)) << file << true;
}

// Every picture comes drawn at twice the size too, and shows the same: made
// smaller again, it is the plain picture within a small difference.
void TestAssetCatalogue::doubleSizePictures()
{
    QFETCH(QString, name);
    QFETCH(bool, builtIn);
    const QString before = assetFolder();
    setAssetFolder(assetDir);
    const auto back = qScopeGuard([&] { setAssetFolder(before); });

    QImage plain, twice;
    if (builtIn) {
        plain = QImage(layoutResource(name));
        twice = QImage(layoutResource(doubleSizeFile(name)));
    } else {
        const Asset bitmap = namedPicture(name);
        QCOMPARE(bitmap.largest, namedPicture(doubleSizeFile(name)).largest);
        plain = loadPicture(bitmap);
        twice = loadPicture(doubleSize(bitmap));
        QCOMPARE(twice.devicePixelRatio(), 2.0);
    }
    QCOMPARE(twice.size(), plain.size() * 2);
    plain = plain.convertToFormat(QImage::Format_RGB32);
    const QImage smaller =
        twice.convertToFormat(QImage::Format_RGB32)
            .scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < plain.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(smaller.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x)
            sum += std::abs(qRed(a[x]) - qRed(b[x])) + std::abs(qGreen(a[x]) - qGreen(b[x])) +
                   std::abs(qBlue(a[x]) - qBlue(b[x]));
    }
    const double mean = sum / (3.0 * plain.width() * plain.height());
    // Outlines drawn anew at the finer size differ most on the smallest star:
    // 4.4 levels of 255 on average.
    QVERIFY2(mean < 6, qPrintable(QString::number(mean)));
}

QTEST_GUILESS_MAIN(TestAssetCatalogue)
#include "tst_assetcatalogue.moc"
