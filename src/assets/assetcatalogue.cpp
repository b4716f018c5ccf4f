#include "assetcatalogue.h"

#include <QDir>

#include "assetfolder.h"

namespace zembrel {

namespace {

QString native(const QString& name)
{
    return QDir::toNativeSeparators(name);
}

// The pictures of the asset folder, family by family, with the glyphs of the
// codes given: the one walk that both the catalogue and the size limits take.
QList<AssetFile> pictures(const QList<qint32>& glyphCodes)
{
    QList<AssetFile> files;
    for (int frame = 1; frame <= spinFrameCount; ++frame)
        files.append({spinFrameFile(frame), "reel", glyphSize});
    for (int pose = 1; pose <= leverPoseCount; ++pose)
        files.append({leverFrameFile(pose), "Image2", leverSize});
    const char* const starElements[starCount] = {"Image3", "Image4", "Image5"};
    for (int star = 1; star <= starCount; ++star)
        files.append({starFile(star), starElements[star - 1], starSize(star)});
    for (qint32 code : glyphCodes)
        files.append({glyphFileName(code), "reel", glyphSize});
    return files;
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
        // The main window's pictures, each also drawn at twice the size.
        {"TForm1", "Image1", reelWindowPicture, true},
        {"TForm1", "Image2", leverPicture, true},
        {"TForm1", "Image3", spareDrumPicture, true},
        {"TForm1", "scroll1", goldRodPicture, true},
        {"TForm1", "scroll2", goldRodPicture, true},
        // The About window's emblem, drawn large instead.
        {"frmAbout", "Image1", emblemPicture, false},
    };
}

QString layoutResource(const QString& file)
{
    return QStringLiteral(":/layout/") + file;
}

QList<AssetFile> assetCatalogue(const QList<qint32>& glyphCodes)
{
    QList<AssetFile> files = pictures(glyphCodes);
    files.append({spinSoundFile, "MediaPlayer1", {}});
    files.append({leverSoundFile, "lever sound", {}});
    files.append({sweepSoundFile, "MediaPlayer1", {}});
    files.append({luckySoundFile, "MediaPlayer1", {}});
    return files;
}

Asset pictureAsset(const AssetFile& picture)
{
    return {AssetType::Bitmap, picture.name, assetPath(picture.name),
            picture.size * largestPictureScale};
}

// The sizes come from the one walk of the catalogue, in its order: the spin
// frames, the lever's poses, the stars, then the glyphs asked for.
Asset spinFrameAsset(int frame)
{
    return pictureAsset(pictures({}).at(frame - 1));
}

Asset leverFrameAsset(int pose)
{
    return pictureAsset(pictures({}).at(spinFrameCount + pose - 1));
}

Asset starAsset(int star)
{
    return pictureAsset(pictures({}).at(spinFrameCount + leverPoseCount + star - 1));
}

Asset glyphAsset(qint32 code)
{
    return pictureAsset(pictures({code}).constLast());
}

Asset doubleSize(const Asset& picture)
{
    const AssetType type =
        picture.type == AssetType::Bitmap ? AssetType::DoubleSizePicture : picture.type;
    return {type, doubleSizeFile(picture.name), doubleSizeFile(picture.file), picture.largest};
}

Asset layoutAsset(const QString& file)
{
    const QString resource = layoutResource(file);
    return {AssetType::LayoutPicture, resource, resource, QSize()};
}

Asset soundAsset(const QString& name)
{
    return {AssetType::Sound, name, assetPath(name), QSize()};
}

} // namespace zembrel
