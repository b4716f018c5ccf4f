#include "reelart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace assetgen {

namespace {

QColor red(int r, int g, int b, const Shading& shading)
{
    return QColor(std::clamp(r + shading.capLight, 0, 255), g, b);
}

QRgb grey(int value)
{
    return qRgb(value, value, value);
}

// The faces and the grooves between them, pixel by pixel so that glyphs,
// which use the same formula, match them exactly.
void paintDrum(QImage& image, const Shading& shading)
{
    using namespace zembrel;
    // Every face stands on the rows of reel 1's.
    const QRect first(reelFaceCorner(1), reelFaceSize);
    for (int y = first.top(); y <= first.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int face = faceGrey(y, shading);
        for (int reel = 1; reel <= reelCount; ++reel) {
            const int left = reelFaceCorner(reel).x();
            std::fill(line + left, line + left + reelFaceSize.width(), grey(face));
            if (reel == reelCount)
                break;
            // A groove's walls face left and right; the right wall is in shadow.
            for (int c = 0; c < reelPitch - reelFaceSize.width(); ++c) {
                const int wall = 128 - 15 * c;
                line[left + reelFaceSize.width() + c] = grey(wall * face / 252);
            }
        }
    }
    // Rims where the drum turns away above and below the faces, and its
    // shadow on the wall behind.
    const QRect drum = first.united(QRect(reelFaceCorner(reelCount), reelFaceSize));
    const QRgb rims[] = {grey(176), grey(150)};
    for (int x = drum.left(); x <= drum.right(); ++x) {
        image.setPixel(x, drum.top() - 2, rims[0]);
        image.setPixel(x, drum.top() - 1, rims[1]);
        image.setPixel(x, drum.bottom() + 1, rims[1]);
        image.setPixel(x, drum.bottom() + 2, rims[0]);
        for (int d = 0; d < 6; ++d)
            image.setPixel(x, drum.bottom() + 3 + d, grey(240 - (6 - d) * 4));
    }
}

void paintCap(QPainter& painter, const QRectF& rect, bool hubOnLeft, const Shading& shading)
{
    QLinearGradient across(rect.left(), 0, rect.right(), 0);
    const qreal lit = hubOnLeft ? 0.35 : 0.6;
    across.setColorAt(0, red(112, 8, 10, shading));
    across.setColorAt(lit, red(226, 46, 40, shading));
    across.setColorAt(std::min(1.0, lit + 0.12), red(196, 24, 24, shading));
    across.setColorAt(1, red(104, 6, 8, shading));
    painter.setPen(QPen(red(88, 0, 4, shading), 1.5));
    painter.setBrush(across);
    painter.drawRoundedRect(rect, rect.width() * 0.5, 34);

    // The rim of the disc catches the light in a thin line.
    painter.setPen(QPen(red(250, 140, 130, shading), 2));
    const qreal x = rect.left() + rect.width() * lit;
    painter.drawLine(QPointF(x, rect.top() + 26), QPointF(x, rect.bottom() - 26));
}

void paintGold(QPainter& painter, const QRectF& rect)
{
    QRadialGradient gold(rect.center(), rect.width() * 0.55,
                         rect.topLeft() + QPointF(rect.width() * 0.35, rect.height() * 0.3));
    gold.setColorAt(0, QColor(255, 246, 190));
    gold.setColorAt(0.45, QColor(232, 178, 44));
    gold.setColorAt(1, QColor(150, 98, 10));
    painter.setPen(QPen(QColor(120, 76, 6), 1.5));
    painter.setBrush(gold);
    painter.drawEllipse(rect);
}

struct LeverPlacement
{
    qreal knobY;    // centre of the ball
    qreal knobSize; // grows as the lever swings toward the viewer
};

// The shaft pivots in the right-hand hub; pulled down it swings toward the
// viewer, so the knob drops and looms larger while the shaft shortens.
constexpr LeverPlacement leverPlacements[leverPoses] = {{28.5, 44}, {86, 46}, {146, 49}, {200, 52}};
constexpr qreal leverAxisX = 1178.5;
constexpr qreal hubCentreY = 226;

void paintLever(QPainter& painter, int pose)
{
    const LeverPlacement placed = leverPlacements[pose];
    const qreal shaftHalf = 13.5 * (1 + (placed.knobSize - 44) / 60);
    const qreal top = placed.knobY;
    const qreal bottom = 244;
    QLinearGradient shaft(leverAxisX - 13.5, 0, leverAxisX + 13.5, 0);
    shaft.setColorAt(0, QColor(140, 92, 8));
    shaft.setColorAt(0.3, QColor(255, 232, 140));
    shaft.setColorAt(0.55, QColor(222, 164, 36));
    shaft.setColorAt(1, QColor(128, 82, 6));
    QPainterPath path;
    path.moveTo(leverAxisX - shaftHalf, top);
    path.lineTo(leverAxisX + shaftHalf, top);
    path.lineTo(leverAxisX + 13.5, bottom);
    path.lineTo(leverAxisX - 13.5, bottom);
    path.closeSubpath();
    painter.setPen(QPen(QColor(112, 70, 4), 1.2));
    painter.setBrush(shaft);
    painter.drawPath(path);

    // The collar where the shaft enters the hub hides the shaft's end.
    paintGold(painter, QRectF(leverAxisX - 18, hubCentreY - 9, 36, 28));

    const qreal d = placed.knobSize;
    // The ball sits half a pixel right of the shaft's axis, on whole pixels.
    const QRectF knob(leverAxisX + 1 - d / 2, placed.knobY - d / 2, d, d);
    QRadialGradient ball(knob.center(), d * 0.55, knob.topLeft() + QPointF(d * 0.34, d * 0.3));
    ball.setColorAt(0, QColor(255, 214, 210));
    ball.setColorAt(0.22, QColor(244, 64, 56));
    ball.setColorAt(0.7, QColor(196, 12, 16));
    ball.setColorAt(1, QColor(110, 0, 4));
    painter.setPen(QPen(QColor(96, 0, 2), 1.2));
    painter.setBrush(ball);
    painter.drawEllipse(knob);
    // The window's reflection, a small hard highlight.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 250, 220));
    painter.drawEllipse(QRectF(knob.left() + d * 0.24, knob.top() + d * 0.16, d * 0.2, d * 0.14));
}

} // namespace

QImage doubled(const QImage& image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int faceGrey(int y, const Shading& shading)
{
    const double t = (y - zembrel::reelFaceCorner(1).y() + 0.5) / zembrel::reelFaceSize.height();
    const double light = std::sin(std::numbers::pi * t);
    return int(std::lround(shading.faceEdge + (shading.faceMiddle - shading.faceEdge) * light));
}

QImage drawReelWindow(const Shading& shading, int leverPose, int scale)
{
    QImage image(zembrel::reelWindowPictureSize, QImage::Format_RGB32);
    image.fill(background);
    paintDrum(image, shading);
    if (scale == 2)
        image = doubled(image);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    // The caps' outlines (1.5 wide, centred on the edge) end exactly where
    // the outer faces begin, so every face keeps its full width.
    paintGold(painter, QRectF(19, 190, 22, 48));
    paintCap(painter, QRectF(32.75, 114.75, 36.5, 199.5), true, shading);
    paintCap(painter, QRectF(1124.75, 108.75, 45.5, 206.5), false, shading);
    paintGold(painter, QRectF(1152, 199, 54, 55));
    paintLever(painter, leverPose);
    painter.end();
    return image;
}

QImage drawLever(int leverPose, int scale)
{
    return drawReelWindow(windowShading, leverPose, scale)
        .copy(QRect(QPoint(zembrel::leverPlace.x() - zembrel::reelWindowPlace.x(), 0) * scale,
                    zembrel::leverSize * scale));
}

} // namespace assetgen
