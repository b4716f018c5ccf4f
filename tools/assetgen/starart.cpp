/*
 * Paints a faceted gold star on a transparent canvas at four times the requested size, then
 * reduces each 4 by 4 block to one opaque pixel. The canvas's alpha serves only to tell star from
 * surroundings during that reduction.
 */
#include "starart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPolygonF>

#include "artgeometry.h"

namespace assetgen {

QImage drawStar(int size)
{
    // Drawn four times larger without smoothing, then averaged down: inside the
    // star the facets blend, but a pixel is either all star or all background.
    constexpr int scale = 4;
    const int big = size * scale;
    QImage fine(big, big, QImage::Format_ARGB32);
    fine.fill(Qt::transparent);

    // Sits below the middle because the lower tips reach less far than the top one: the top tip
    // lies at 0.04 of the height, the lower two at about 0.93.
    const QPointF centre(big / 2.0, big * 0.53);
    const double outer = big * 0.49;
    const double inner = outer * 0.40;
    QPointF points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts straight up, as y grows downward, and steps 36 degrees, so even indexes are tips
        // and odd ones notches.
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        points[i] = centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }

    QPainter painter(&fine);
    painter.setPen(Qt::NoPen);
    // Each arm is a ridge: lit on its left half, shaded on its right.
    for (int i = 0; i < 10; i += 2) {
        const QPointF tip = points[i];
        // Adding 9 steps back one point without going negative: for tip 0 it gives 9.
        const QPointF before = points[(i + 9) % 10];
        const QPointF after = points[(i + 1) % 10];
        painter.setBrush(QColor(255, 222, 84));
        painter.drawPolygon(QPolygonF({centre, before, tip}));
        painter.setBrush(QColor(214, 146, 12));
        painter.drawPolygon(QPolygonF({centre, tip, after}));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(150, 92, 0), std::max(2.0, big / 40.0), Qt::SolidLine, Qt::FlatCap,
                        Qt::MiterJoin));
    painter.drawPolygon(points, 10);
    painter.end();

    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int count = 0, r = 0, g = 0, b = 0;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const QRgb p = fine.pixel(x * scale + dx, y * scale + dy);
                    if (qAlpha(p) == 255) {
                        ++count;
                        r += qRed(p);
                        g += qGreen(p);
                        b += qBlue(p);
                    }
                }
            }
            // Eight of the 16 samples make a star pixel, seven do not. This also keeps count above
            // zero in the divisions.
            const bool star = count * 2 >= scale * scale;
            image.setPixel(x, y, star ? qRgb(r / count, g / count, b / count) : background);
        }
    }
    return image;
}

} // namespace assetgen
