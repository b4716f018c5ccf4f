#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include "geometry.h"

namespace zembrel {

// The asset folder's files: every picture and sound the program opens there,
// by relative name with the platform's separator. This is the one place
// their names are written; the generator draws them from the same table.
inline constexpr int spinFrameCount = 5;
inline constexpr int leverPoseCount = 4;

QString spinFrameFile(int frame); // 1 to 5
QString leverFrameFile(int pose); // 1 (at rest) to 4
QString starFile(int star);       // 1 (Image3) to 3 (Image5)
// "font/65.bmp" for the letter A: the glyph picture of a character code.
QString glyphFileName(qint32 code);

inline constexpr QLatin1String spinSoundFile("180153351-slot-machine-spin-loop-01.wav");
inline constexpr QLatin1String leverSoundFile("180153334-slot-machine-pull-lever.wav");
inline constexpr QLatin1String sweepSoundFile("sweep-transition.wav");
inline constexpr QLatin1String luckySoundFile("Lucky_seven.wav");

struct AssetFile
{
    QString name;
    const char* shownBy; // the element or device that shows or plays it
    QSize size;          // as the element shows it; empty for a sound
};

// Every file, glyphs included: the pictures first, then the sounds.
// glyphCodes gives the codes that have a glyph.
QList<AssetFile> assetCatalogue(const QList<qint32>& glyphCodes);

// Pictures may also come drawn at twice their size, for screens that scale.
inline constexpr int largestPictureScale = 2;

// The same picture drawn at twice its size, beside it, as a PNG file (which
// keeps the larger set small): "arm1@2x.png" for "arm1.bmp". Every picture of the catalogue has
// one, and so have the layout's pictures that say so.
QString doubleSizeFile(const QString& file);

// The pictures built into the program, under ":/layout/".
// The window's reel window and lever at rest, and the lever at rest alone,
// over the reel window's end.
inline constexpr QLatin1String reelWindowPicture("reelwindow.bmp");
inline constexpr QLatin1String leverPicture("lever.bmp");
// The corner of a second shading of the drum, which the big star's element
// shows at first (spareDrumPart).
inline constexpr QLatin1String spareDrumPicture("image3.bmp");
// The score panel's two rods.
inline constexpr QLatin1String goldRodPicture("goldrod.png");
// The About window's emblem, drawn large, and the program's icon.
inline constexpr QLatin1String emblemPicture("emblem.png");
inline constexpr QLatin1String iconPicture("icon32.png");

// Which element of which window shows each built-in picture.
struct LayoutPicture
{
    const char* form;    // the window's object name: "TForm1" or "frmAbout"
    const char* element; // the element's object name
    QString file;        // one of the pictures above, shown whole
    bool doubleSize;     // drawn at twice the size too; the emblem is drawn large instead
};
QList<LayoutPicture> layoutPictures();
// ":/layout/" and the name.
QString layoutResource(const QString& file);

// What an asset is, which says how it is read and checked.
enum class AssetType
{
    Bitmap,            // a picture of the asset folder, a Windows bitmap
    DoubleSizePicture, // the same drawn at twice the size, a PNG file
    LayoutPicture,     // built into the program, in the format its suffix names
    Sound,             // a wave file of the asset folder
};

// One file the program reads, as the catalogue yields it: which file, where
// it lies and how large a picture it may hold.
struct Asset
{
    AssetType type;
    QString name;  // as messages show it: relative to the asset folder, or ":/layout/" and the file
    QString file;  // where it is read: in the asset folder found at start, or built in
    QSize largest; // its size as shown at the largest scale; invalid where only the
                   // caps on any picture bound it
};

// The catalogue's pictures, each a bitmap of the asset folder.
Asset pictureAsset(const AssetFile& picture);
Asset spinFrameAsset(int frame);
Asset leverFrameAsset(int pose);
Asset starAsset(int star);
Asset glyphAsset(qint32 code);
// The same picture drawn at twice its size (doubleSizeFile), held to the same
// bounds; a built-in picture stays one.
Asset doubleSize(const Asset& picture);
// A picture built into the program: one of the layout's pictures above.
Asset layoutAsset(const QString& file);
// A sound of the catalogue.
Asset soundAsset(const QString& name);

} // namespace zembrel
