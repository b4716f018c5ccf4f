#include "assetcatalogue.h"

#include <QDir>

namespace zembrel {

namespace {

// Glyphs and spin frames stand on a reel's 100 x 174 face, 2 pixels right
// of and 1 below its corner: 98 x 173 of them stays on the face.
constexpr QSize reelFace(98, 173);
constexpr QSize lever(56, 324);
constexpr QSize starSizes[starCount] = {{99, 99}, {50, 50}, {25, 25}};

QString native(const QString& name)
{
    return QDir::toNativeSeparators(name);
}

} // namespace

QString spinFrameFile(int frame)
{
    return QStringLiteral("spinreel%1.bmp").arg(frame);
}

QString leverFrameFile(int pose)
{
    return QStringLiteral("arm%1.bmp").arg(pose);
}

QString starFile(int star)
{
    return native(QStringLiteral("font/goldstar%1.bmp").arg(star));
}

QString glyphFileName(qint32 code)
{
    return native(QStringLiteral("font/%1.bmp").arg(code));
}

QString doubleSizeFile(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    return (dot < 0 ? file : file.left(dot)) + QStringLiteral("@2x.png");
}

QList<LayoutPicture> layoutPictures()
{
    return {
        {"TForm1", "Image1", reelWindowPicture, {}, true},
        {"TForm1", "Image2", leverPicture, {}, true},
        {"TForm1", "Image3", spareDrumPicture, QRect(0, 0, 99, 99), true},
        {"TForm1", "scroll1", goldRodPicture, {}, true},
        {"TForm1", "scroll2", goldRodPicture, {}, true},
        {"TfrmAbout", "Image1", emblemPicture, {}, false},
    };
}

QString layoutResource(const QString& file)
{
    return QStringLiteral(":/layout/") + file;
}

QList<AssetFile> assetCatalogue(const QList<qint32>& glyphCodes)
{
    QList<AssetFile> files;
    for (int frame = 1; frame <= spinFrameCount; ++frame)
        files.append({spinFrameFile(frame), "reel", reelFace});
    for (int pose = 1; pose <= leverPoseCount; ++pose)
        files.append({leverFrameFile(pose), "Image2", lever});
    const char* const starElements[starCount] = {"Image3", "Image4", "Image5"};
    for (int star = 1; star <= starCount; ++star)
        files.append({starFile(star), starElements[star - 1], starSizes[star - 1]});
    for (qint32 code : glyphCodes)
        files.append({glyphFileName(code), "reel", reelFace});
    files.append({spinSoundFile, "MediaPlayer1", {}});
    files.append({leverSoundFile, "lever sound", {}});
    files.append({sweepSoundFile, "MediaPlayer1", {}});
    files.append({luckySoundFile, "MediaPlayer1", {}});
    return files;
}

QSize largestPictureSize(QStringView name)
{
    // A picture drawn at twice the size has the same limit as its plain one.
    QString file = native(name.toString());
    if (file.endsWith(QStringLiteral("@2x.png")))
        file = file.chopped(7) + QStringLiteral(".bmp");
    QSize size;
    for (int frame = 1; frame <= spinFrameCount; ++frame) {
        if (file == spinFrameFile(frame))
            size = reelFace;
    }
    for (int pose = 1; pose <= leverPoseCount; ++pose) {
        if (file == leverFrameFile(pose))
            size = lever;
    }
    for (int star = 1; star <= starCount; ++star) {
        if (file == starFile(star))
            size = starSizes[star - 1];
    }
    // Any character code's glyph: the folder, decimal digits, the suffix.
    const QString folder = native(QStringLiteral("font/"));
    if (file.startsWith(folder) && file.endsWith(u".bmp")) {
        const QStringView code =
            QStringView(file).mid(folder.size(), file.size() - folder.size() - 4);
        if (!code.isEmpty() && std::all_of(code.begin(), code.end(), [](QChar c) {
                return c.isDigit() && c.unicode() < 128;
            }))
            size = reelFace;
    }
    return size.isValid() ? size * largestPictureScale : QSize();
}

} // namespace zembrel
