// Draws every picture and sound of the program: the asset folder it runs in
// and the pictures built into it. The output depends on nothing but this code
// and the font file it is given, byte for byte.

#include <cstdio>
#include <cstdlib>

#include <QColorSpace>
#include <QDir>
#include <QGuiApplication>
#include <QRawFont>
#include <QStringList>

#include "assetcatalogue.h"
#include "emblemart.h"
#include "glyphset.h"
#include "glyphart.h"
#include "goldrod.h"
#include "imagewriter.h"
#include "reelart.h"
#include "sounds.h"
#include "starart.h"

using namespace assetgen;

namespace {

void writeAssets(const QDir& assets, const QRawFont& font)
{
    auto bmp = [&](const QString& name, const QImage& image) {
        writeFile(assets.filePath(QDir::fromNativeSeparators(name)), bmp24(image));
    };
    for (int frame = 1; frame <= zembrel::spinFrameCount; ++frame)
        bmp(zembrel::spinFrameFile(frame), drawSpinFrame(frame - 1, font));
    for (int pose = 1; pose <= zembrel::leverPoseCount; ++pose)
        bmp(zembrel::leverFrameFile(pose), drawLever(pose - 1));
    for (int star = 1; star <= zembrel::starCount; ++star) {
        const QString name = zembrel::starFile(star);
        const QSize size = zembrel::largestPictureSize(name) / zembrel::largestPictureScale;
        bmp(name, drawStar(size.width()));
    }
    // Every character that can be typed into the pre-password box, not only
    // those the machine draws at random.
    for (qint32 code : zembrel::glyphCodes()) {
        if (!font.supportsCharacter(QChar(char16_t(code)))) {
            std::fprintf(stderr, "zembrel-assetgen: the font has no character %d\n", code);
            std::exit(1);
        }
        bmp(zembrel::glyphFileName(code), drawGlyph(uint(code), font));
    }

    auto wav = [&](const QString& name, const Track& track) {
        writeFile(assets.filePath(name), wav16(track));
    };
    wav(zembrel::spinSoundFile(), spinLoop());
    wav(zembrel::leverSoundFile(), leverPull());
    wav(zembrel::sweepSoundFile(), sweepTransition());
    wav(zembrel::luckySoundFile(), luckySeven());
}

void writeLayoutPictures(const QDir& generated)
{
    const QDir layout(generated.filePath(QStringLiteral("layout")));
    // The pictures the window shows whole are stored in the form it draws from.
    writeFile(layout.filePath(QStringLiteral("reelwindow.bmp")),
              bmp32TopDown(drawReelWindow(windowShading)));
    writeFile(layout.filePath(QStringLiteral("lever.bmp")), bmp32TopDown(drawLever(0)));
    writeFile(layout.filePath(QStringLiteral("image3.bmp")), bmp24(drawReelWindow(spareShading)));
    writeFile(layout.filePath(QStringLiteral("goldrod.png")), png(drawGoldRod()));

    QImage emblem = drawEmblem(2300);
    emblem.setColorSpace(QColorSpace::SRgb);
    emblem.setText(QStringLiteral("Title"), QStringLiteral("Zembrel"));
    emblem.setText(QStringLiteral("Description"), QStringLiteral("Zembrel slot-machine emblem"));
    emblem.setText(QStringLiteral("Software"), QStringLiteral("zembrel-assetgen"));
    writeFile(layout.filePath(QStringLiteral("emblem.png")), png(emblem));
    const QImage icon = drawIcon();
    writeFile(layout.filePath(QStringLiteral("icon32.png")), png(icon));
    writeFile(generated.filePath(QStringLiteral("zembrel.ico")), ico(icon));

    writeFile(generated.filePath(QStringLiteral("zembrel.svg")), emblemSvg());
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs no screen; without a platform named, use none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: zembrel-assetgen ASSET-FOLDER GENERATED-FOLDER [FONT-FILE]\n");
        return 2;
    }
    // Loaded from its file rather than found by name, so that no other
    // installed font can change the output.
    const QString fontFile = args.size() == 4 ? args[3] : QStringLiteral(ZEMBREL_ART_FONT);
    const QRawFont font(fontFile, 118);
    if (!font.isValid()) {
        std::fprintf(stderr, "zembrel-assetgen: cannot load the font %s\n", qPrintable(fontFile));
        return 1;
    }
    writeAssets(QDir(args[1]), font);
    writeLayoutPictures(QDir(args[2]));
    return 0;
}
