#pragma once

#include <QDir>
#include <QString>

#include "assetcatalogue.h"
#include "assetfolder.h"

// The picture a test names as it writes it ("font/65.bmp", "arm1@2x.png"):
// the catalogue's picture of that name, at either size, or else a bitmap, or
// a PNG file meant to be drawn at twice the size, that nothing bounds. The
// name is kept as the test spells it, as the messages show it so.
inline zembrel::Asset namedPicture(const QString& name)
{
    using namespace zembrel;
    const bool twice = name.endsWith(QStringLiteral("@2x.png"));
    const QString native = QDir::toNativeSeparators(name);
    // Every code a test writes a glyph for.
    QList<qint32> codes;
    for (qint32 code = 0; code < 0x3000; ++code)
        codes.append(code);
    Asset picture{AssetType::Bitmap, name, QString(), QSize()};
    for (const AssetFile& file : assetCatalogue(codes)) {
        if (file.size.isValid() && (twice ? doubleSizeFile(file.name) : file.name) == native) {
            picture = pictureAsset(file);
            break;
        }
    }
    if (twice)
        picture.type = AssetType::DoubleSizePicture;
    picture.name = name;
    picture.file = assetPath(name);
    return picture;
}
