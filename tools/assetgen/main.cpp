// Draws every picture and sound of the program: the asset folder it runs in
// and the pictures built into it. The output depends on nothing but this code
// and the font file it is given, byte for byte.

#include <cstdio>
#include <cstdlib>
#include <functional>

#include <QColorSpace>
#include <QDir>
#include <QGuiApplication>
#include <QSet>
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

// Each picture is written twice: as the window shows it, and drawn at twice
// the size for screens that scale by more than 1.
using Drawing = std::function<QImage(int scale)>;

void writeAssets(const QDir& assets, const QRawFont& font)
{
    auto bmp = [&](const QString& name, const Drawing& draw) {
        const QString path = assets.filePath(QDir::fromNativeSeparators(name));
        writeFile(path, bmp24(draw(1)));
        writeFile(assets.filePath(QDir::fromNativeSeparators(zembrel::doubleSizeFile(name))),
                  png(draw(2)));
    };
    for (int frame = 1; frame <= zembrel::spinFrameCount; ++frame)
        bmp(zembrel::spinFrameFile(frame),
            [&](int scale) { return drawSpinFrame(frame - 1, font, scale); });
    for (int pose = 1; pose <= zembrel::leverPoseCount; ++pose)
        bmp(zembrel::leverFrameFile(pose), [&](int scale) { return drawLever(pose - 1, scale); });
    for (int star = 1; star <= zembrel::starCount; ++star) {
        const QString name = zembrel::starFile(star);
        bmp(name, [&](int scale) { return drawStar(zembrel::starSize(star).width() * scale); });
    }
    // Every character that can be typed into the pre-password box, not only
    // those the machine draws at random.
    for (qint32 code : zembrel::glyphCodes()) {
        if (!font.supportsCharacter(QChar(char16_t(code)))) {
            std::fprintf(stderr, "zembrel-assetgen: the font has no character %d\n", code);
            std::exit(1);
        }
        bmp(zembrel::glyphFileName(code),
            [&](int scale) { return drawGlyph(uint(code), font, scale); });
    }

    auto wav = [&](const QString& name, const Track& track) {
        writeFile(assets.filePath(name), wav16(track));
    };
    wav(zembrel::spinSoundFile, spinLoop());
    wav(zembrel::leverSoundFile, leverPull());
    wav(zembrel::sweepSoundFile, sweepTransition());
    wav(zembrel::luckySoundFile, luckySeven());
}

// The resource list the build compiles into the program. Nothing in it is
// packed again: bitmaps stay as they are, so that reading one takes no
// unpacking, and PNG files are packed already. It also keeps the compiled
// list free of zstd, which the Windows and browser Qt are built without.
QByteArray resourceList(const QStringList& names)
{
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/layout\">\n";
    for (const QString& name : names)
        qrc += "  <file compression-algorithm=\"none\">" + name.toUtf8() + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    return qrc;
}

void writeLayoutPictures(const QDir& generated)
{
    const QDir layout(generated.filePath(QStringLiteral("layout")));
    QStringList names;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        writeFile(layout.filePath(name), bytes);
        names.append(name);
    };
    // Each picture is drawn as its element shows it, and at twice the size.
    auto both = [&](const QString& name, const Drawing& draw, QByteArray (*encode)(const QImage&)) {
        write(name, encode(draw(1)));
        write(zembrel::doubleSizeFile(name), png(draw(2)));
    };
    const auto reelWindow = [](int scale) { return drawReelWindow(windowShading, 0, scale); };
    const auto lever = [](int scale) { return drawLever(0, scale); };
    // The big star's element shows only this corner of the spare drum.
    const auto spareDrum = [](int scale) {
        return drawReelWindow(spareShading, 0, scale)
            .copy(QRect(QPoint(0, 0), zembrel::spareDrumPart * scale));
    };
    both(zembrel::reelWindowPicture, reelWindow, bmp24);
    both(zembrel::leverPicture, lever, bmp24);
    both(zembrel::spareDrumPicture, spareDrum, bmp24);
    both(zembrel::goldRodPicture, drawGoldRod, png);

    // Drawn large, and made smaller where it is shown.
    QImage emblem = drawEmblem(2300);
    emblem.setColorSpace(QColorSpace::SRgb);
    emblem.setText(QStringLiteral("Title"), QStringLiteral("Zembrel"));
    emblem.setText(QStringLiteral("Description"), QStringLiteral("Zembrel slot-machine emblem"));
    emblem.setText(QStringLiteral("Software"), QStringLiteral("zembrel-assetgen"));
    write(zembrel::emblemPicture, png(emblem));
    const QImage icon = drawIcon();
    write(zembrel::iconPicture, png(icon));
    writeFile(layout.filePath(QStringLiteral("layout.qrc")), resourceList(names));

    writeFile(generated.filePath(QStringLiteral("zembrel.ico")), ico(icon));
    writeFile(generated.filePath(QStringLiteral("zembrel.svg")), emblemSvg());
}

// Which files of the asset folder the browser's page fetches in which pack
// (web/<stage>@<ratio>.txt, one name a line): "first" holds what a first pull
// needs, so that the window opens with it: every file but the glyphs, and the
// glyphs of ASCII, which the random draw and most typing ask for; "rest" the
// glyphs of the other letters. A page fetches the set of its device pixel ratio only.
void writeWebPackLists(const QDir& generated)
{
    const QList<qint32> codes = zembrel::glyphCodes();
    QSet<QString> laterGlyphs;
    for (qint32 code : codes) {
        if (code >= 128)
            laterGlyphs.insert(zembrel::glyphFileName(code));
    }
    for (const bool doubleSize : {false, true}) {
        QByteArray first;
        QByteArray rest;
        for (const zembrel::AssetFile& file : zembrel::assetCatalogue(codes)) {
            const bool picture = !file.size.isEmpty();
            const QString name = QDir::fromNativeSeparators(
                picture && doubleSize ? zembrel::doubleSizeFile(file.name) : file.name);
            (laterGlyphs.contains(file.name) ? rest : first) += name.toUtf8() + '\n';
        }
        const QString ratio = doubleSize ? QStringLiteral("2x") : QStringLiteral("1x");
        writeFile(generated.filePath(QStringLiteral("web/first@") + ratio + QStringLiteral(".txt")),
                  first);
        writeFile(generated.filePath(QStringLiteral("web/rest@") + ratio + QStringLiteral(".txt")),
                  rest);
    }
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
    writeWebPackLists(QDir(args[2]));
    return 0;
}
