#include <QTest>

#include <QDir>

#include "assetcatalogue.h"

using namespace zembrel;

// The asset folder's names, and the largest size each picture may come in.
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

    void largestPictureSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("largest");
        const QSize glyph = glyphSize * 2;
        QTest::newRow("a glyph: the reel face, twice") << "font/65.bmp" << glyph;
        QTest::newRow("a glyph past Latin-1") << "font/8364.bmp" << glyph;
        QTest::newRow("a glyph at twice the size") << "font/65@2x.png" << glyph;
        QTest::newRow("a spin frame") << "spinreel5.bmp" << glyph;
        QTest::newRow("a lever frame") << "arm4.bmp" << leverSize * 2;
        QTest::newRow("the big star") << "font/goldstar1.bmp" << starSize(1) * 2;
        QTest::newRow("the small star") << "font/goldstar3.bmp" << starSize(3) * 2;
        QTest::newRow("no sixth spin frame") << "spinreel6.bmp" << QSize();
        QTest::newRow("not a code") << "font/6x.bmp" << QSize();
        QTest::newRow("a negative code") << "font/-65.bmp" << QSize();
        QTest::newRow("a code with a leading zero") << "font/065.bmp" << QSize();
        QTest::newRow("no code") << "font/.bmp" << QSize();
        QTest::newRow("a sound") << "Lucky_seven.wav" << QSize();
    }

    void largestPictureSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, largest);
        QCOMPARE(zembrel::largestPictureSize(name), largest);
    }

    void catalogueNamesEveryFileOnce()
    {
        const QList<AssetFile> files = assetCatalogue({32, 65, 8364});
        QStringList names;
        for (const AssetFile& file : files) {
            QVERIFY2(!names.contains(file.name), qPrintable(file.name));
            names.append(file.name);
            if (file.name.endsWith(u".bmp"))
                QCOMPARE(file.size * largestPictureScale, zembrel::largestPictureSize(file.name));
        }
        QCOMPARE(files.size(), 5 + 4 + 3 + 3 + 4);
        QVERIFY(names.contains(zembrel::glyphFileName(8364)));
    }
};

QTEST_GUILESS_MAIN(TestAssetNames)
#include "tst_assetnames.moc"
