#include "assetcatalogue.h"

#include <QDir>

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

QSize largestPictureSize(QStringView name)
{
    // A picture drawn at twice the size has the same limit as its plain one.
    QString file = native(name.toString());
    if (file.endsWith(QStringLiteral("@2x.png")))
        file = file.chopped(7) + QStringLiteral(".bmp");
    // Any character code may have a glyph: the one this name would be.
    QList<qint32> codes;
    const QString folder = native(QStringLiteral("font/"));
    if (file.startsWith(folder) && file.endsWith(u".bmp")) {
        bool ok = false;
        const qint32 code =
            QStringView(file).mid(folder.size(), file.size() - folder.size() - 4).toInt(&ok);
        if (ok && code >= 0 && glyphFileName(code) == file)
            codes.append(code);
    }
    for (const AssetFile& picture : pictures(codes)) {
        if (picture.name == file)
            return picture.size * largestPictureScale;
    }
    return {};
}

} // namespace zembrel
