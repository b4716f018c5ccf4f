// Draws every picture and sound of the program: the asset folder it runs in
// and the pictures built into it. The output depends on nothing but this code
// and the font file it is given, byte for byte.

#include <cstdio>

#include <QColorSpace>
#include <QDir>
#include <QGuiApplication>
#include <QRawFont>
#include <QStringList>

#include "emblemart.h"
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
        writeFile(assets.filePath(name), bmp24(image));
    };
    for (int phase = 0; phase < spinFrameCount; ++phase)
        bmp(QStringLiteral("spinreel%1.bmp").arg(phase + 1), drawSpinFrame(phase, font));
    for (int pose = 0; pose < leverPoses; ++pose)
        bmp(QStringLiteral("arm%1.bmp").arg(pose + 1), drawLever(pose));
    const int starSizes[] = {99, 50, 25};
    for (int i = 0; i < 3; ++i)
        bmp(QStringLiteral("font/goldstar%1.bmp").arg(i + 1), drawStar(starSizes[i]));
    // Every character that can be typed into the pre-password box in the
    // Western code page, not only those the machine draws at random.
    for (uint code = 32; code <= 255; ++code) {
        if (code <= 126 || code >= 160)
            bmp(QStringLiteral("font/%1.bmp").arg(code), drawGlyph(code, font));
    }

    auto wav = [&](const QString& name, const Track& track) {
        writeFile(assets.filePath(name), wav16(track));
    };
    wav(QStringLiteral("180153351-slot-machine-spin-loop-01.wav"), spinLoop());
    wav(QStringLiteral("180153334-slot-machine-pull-lever.wav"), leverPull());
    wav(QStringLiteral("sweep-transition.wav"), sweepTransition());
    wav(QStringLiteral("Lucky_seven.wav"), luckySeven());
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
