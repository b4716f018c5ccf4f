#include "glyphart.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "artgeometry.h"

namespace assetgen {

namespace {

constexpr QRgb ink = qRgb(28, 28, 34);
constexpr QRgb luckyInk = qRgb(176, 16, 20); // the seven is the machine's lucky number

// The glyph's own background: the rows of the face it is drawn on.
QImage facePiece()
{
    QImage image(zembrel::glyphSize, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const int g = faceGrey(zembrel::reelFaceCorner(1).y() + zembrel::glyphOffset.y() + y);
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(), qRgb(g, g, g));
    }
    return image;
}

QPainterPath characterPath(uint code, const QRawFont& font)
{
    // The soft hyphen has no ink of its own in text, but on a reel it should
    // show as what it is.
    const QString text = code == 0xad ? QStringLiteral("-") : QString(QChar(char16_t(code)));
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    QPainterPath path;
    if (!glyphs.isEmpty())
        path = font.pathForGlyph(glyphs.first());
    return path;
}

} // namespace

QImage drawGlyph(uint code, const QRawFont& font, int scale)
{
    QImage image = scale == 2 ? doubled(facePiece()) : facePiece();
    QPainterPath path = characterPath(code, font);
    if (path.isEmpty())
        return image;

    // Wide characters are narrowed to fit; the height stays that of the font,
    // so all characters of a password share one baseline.
    constexpr qreal maxInkWidth = 84;
    const QRectF ink0 = path.boundingRect();
    const qreal narrow = std::min(1.0, maxInkWidth / ink0.width());
    // The capitals' height is centred; descenders and accents fall outside it.
    const qreal baseline = zembrel::glyphSize.height() / 2.0 + font.capHeight() / 2.0;
    QTransform place;
    place.translate(zembrel::glyphSize.width() / 2.0, baseline);
    place.scale(narrow, 1);
    place.translate(-ink0.center().x(), 0);
    path = place.map(path);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.fillPath(path, QColor::fromRgb(code == '7' ? luckyInk : ink));
    return image;
}

QImage drawSpinFrame(int phase, const QRawFont& font, int scale)
{
    // The smear blurs every edge; at twice the size there is no finer detail to draw.
    if (scale == 2) {
        const QImage frame = drawSpinFrame(phase, font);
        return frame.scaled(frame.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // The band: characters one below the other on a strip as wide as the frame,
    // rendered once as coverage and then wrapped round the drum.
    static const QString band = QStringLiteral("7K$3Q&9Z#5W@");
    constexpr int pitch = 92;
    const int bandHeight = pitch * int(band.size());
    QImage strip(zembrel::glyphSize.width(), bandHeight, QImage::Format_Grayscale8);
    strip.fill(0);
    {
        QPainter painter(&strip);
        painter.setRenderHint(QPainter::Antialiasing);
        QRawFont small = font;
        small.setPixelSize(font.pixelSize() * 0.72);
        for (int i = 0; i < band.size(); ++i) {
            const QList<quint32> glyphs = small.glyphIndexesForString(band.mid(i, 1));
            QPainterPath path = small.pathForGlyph(glyphs.first());
            const QRectF box = path.boundingRect();
            path.translate(zembrel::glyphSize.width() / 2.0 - box.center().x(),
                           pitch * (i + 0.5) - box.center().y());
            painter.fillPath(path, Qt::white);
        }
    }

    // A row y of the face looks at angle asin((y - centre) / radius) on the
    // drum; the band moves down one fifth of a pitch per frame, smeared over
    // the distance it travels while a frame is shown.
    QImage image = facePiece();
    const double centre = zembrel::reelFaceSize.height() / 2.0 - zembrel::glyphOffset.y();
    const double radius = zembrel::reelFaceSize.height() / 2.0;
    const double arc = pitch * 1.15;
    const int offset = bandHeight - phase * pitch / spinFrameCount;
    constexpr int smear = 40;
    for (int y = 0; y < image.height(); ++y) {
        const double angle = std::asin(std::clamp((y + 0.5 - centre) / radius, -0.999, 0.999));
        const int at = int(std::lround(angle * arc)) + offset + bandHeight;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int sum = 0;
            for (int s = 0; s < smear; ++s)
                sum += strip.constScanLine((at - s) % bandHeight)[x];
            const double coverage = 0.9 * sum / (255.0 * smear);
            const QRgb face = line[x];
            auto mix = [&](int from, int to) {
                return int(std::lround(from + (to - from) * coverage));
            };
            line[x] = qRgb(mix(qRed(face), qRed(ink)), mix(qGreen(face), qGreen(ink)),
                           mix(qBlue(face), qBlue(ink)));
        }
    }
    return image;
}

} // namespace assetgen
