#include <QTest>

#include <QDir>

#include "assetcatalogue.h"
#include "assetfolder.h"

using namespace zembrel;

Q_DECLARE_METATYPE(zembrel::Asset)

namespace {

// Where the test says the asset folder is; nothing is read there.
QString folder()
{
    return QDir::cleanPath(QDir::tempPath() + QStringLiteral("/zembrel-assets"));
}

} // namespace

// The asset folder's names, and each asset as the catalogue yields it.
class TestAssetNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glyphFileName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("capital A") << 65 << "font/65.bmp";
        QTest::newRow("space") << 32 << "font/32.bmp";
        QTest::newRow("e with acute accent") << 233 << "font/233.bmp";
        QTest::newRow("tilde") << 126 << "font/126.bmp";
    }

    void glyphFileName()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        // With the platform's separator, as the program opens it.
        QCOMPARE(zembrel::glyphFileName(code), QDir::toNativeSeparators(name));
    }

    void initTestCase() { setAssetFolder(folder()); }
    void cleanupTestCase() { setAssetFolder(QString()); }

    // Each picture as the catalogue yields it: its kind, the name messages
    // show, where it is read, and the largest it may be, its size as shown at
    // twice the scale; a picture drawn at twice the size is held to the same.
    void assets_data()
    {
        QTest::addColumn<Asset>("asset");
        QTest::addColumn<AssetType>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inFolder"); // else built in, read by its name
        QTest::addColumn<QSize>("largest");
        const QSize glyph = glyphSize * 2;
        const auto bitmap = AssetType::Bitmap;
        const auto twice = AssetType::DoubleSizePicture;
        const auto layout = AssetType::LayoutPicture;
        QTest::newRow("a glyph: the reel face, twice")
            << glyphAsset(65) << bitmap << "font/65.bmp" << true << glyph;
        QTest::newRow("a glyph past Latin-1")
            << glyphAsset(8364) << bitmap << "font/8364.bmp" << true << glyph;
        QTest::newRow("a glyph at twice the size")
            << doubleSize(glyphAsset(65)) << twice << "font/65@2x.png" << true << glyph;
        QTest::newRow("a spin frame")
            << spinFrameAsset(5) << bitmap << "spinreel5.bmp" << true << glyph;
        QTest::newRow("a spin frame at twice the size")
            << doubleSize(spinFrameAsset(1)) << twice << "spinreel1@2x.png" << true << glyph;
        QTest::newRow("a lever frame")
            << leverFrameAsset(4) << bitmap << "arm4.bmp" << true << leverSize * 2;
        QTest::newRow("the big star")
            << starAsset(1) << bitmap << "font/goldstar1.bmp" << true << starSize(1) * 2;
        QTest::newRow("the small star")
            << starAsset(3) << bitmap << "font/goldstar3.bmp" << true << starSize(3) * 2;
        QTest::newRow("a built-in picture")
            << layoutAsset(leverPicture) << layout << ":/layout/lever.bmp" << false << QSize();
        QTest::newRow("a built-in picture at twice the size")
            << doubleSize(layoutAsset(leverPicture)) << layout << ":/layout/lever@2x.png" << false
            << QSize();
        QTest::newRow("a sound") << soundAsset(luckySoundFile) << AssetType::Sound
                                 << "Lucky_seven.wav" << true << QSize();
    }

    void assets()
    {
        QFETCH(Asset, asset);
        QFETCH(AssetType, type);
        QFETCH(QString, name);
        QFETCH(bool, inFolder);
        QFETCH(QSize, largest);
        QCOMPARE(asset.type, type);
        // With the platform's separator, as the program opens it.
        const QString native = inFolder ? QDir::toNativeSeparators(name) : name;
        QCOMPARE(asset.name, native);
        QCOMPARE(asset.file, inFolder ? QDir(folder()).filePath(native) : name);
        QCOMPARE(asset.largest, largest);
    }

    void catalogueNamesEveryFileOnce()
    {
        const QList<AssetFile> files = assetCatalogue({32, 65, 8364});
        QStringList names;
        for (const AssetFile& file : files) {
            QVERIFY2(!names.contains(file.name), qPrintable(file.name));
            names.append(file.name);
        }
        QCOMPARE(files.size(), 5 + 4 + 3 + 3 + 4);
        QVERIFY(names.contains(zembrel::glyphFileName(8364)));
    }
};

QTEST_GUILESS_MAIN(TestAssetNames)
#include "tst_assetnames.moc"
