/*
 * Draws one emblem, a slot machine with a lever, as a raster image of a chosen size, as SVG text
 * and as a small icon. The figure is described once, as a list of shapes in drawing units, and
 * both the QPainter path and the SVG writer walk that list, so a change to the list reaches every
 * output. List order is painting order: later shapes cover earlier ones. A new kind of shape needs
 * a case in both walkers.
 */
#include "emblemart.h"

#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "artgeometry.h"

namespace assetgen {

namespace {

// The drawing lives on a 1000-unit square; both renderers scale it.
constexpr qreal units = 1000;

const QColor teal(13, 76, 107);
const QColor band(7, 44, 64);
const QColor yellow(250, 226, 78);

// Built with positional braces, so the order of the fields matters to the initialisers below.
struct Shape
{
    enum Kind
    {
        RoundedRect,
        Ellipse,
        Polygon
    } kind;
    QRectF rect;      // RoundedRect, Ellipse
    qreal radius = 0; // RoundedRect
    QPolygonF points; // Polygon
    QColor fill;      // invalid for an outline only
    qreal stroke = 0; // yellow outline width, centred on the edge
};

Shape roundedRect(QRectF rect, qreal radius, QColor fill, qreal stroke)
{
    return {Shape::RoundedRect, rect, radius, {}, fill, stroke};
}

// A figure seven inside a reel window: a bar across the top and a stem
// slanting down to the left.
QPolygonF seven(const QRectF& window)
{
    // Corners are fractions of the window, listed in order around the outline. In the first window
    // (241, 385, 150 by 250) the bar runs from x 271 to 361 and y 435 to 465, and the stem ends at
    // y 585.
    const qreal w = window.width();
    const qreal h = window.height();
    auto at = [&](qreal fx, qreal fy) { return window.topLeft() + QPointF(w * fx, h * fy); };
    return QPolygonF({at(0.2, 0.2), at(0.8, 0.2), at(0.8, 0.32), at(0.5, 0.8), at(0.3, 0.8),
                      at(0.6, 0.33), at(0.2, 0.33)});
}

// Spans about 19 % to 90 % of the width and 21 % to 79 % of the height.
QList<Shape> emblemShapes()
{
    QList<Shape> shapes;
    constexpr qreal outline = 30;
    const QRectF cabinet(205, 225, 570, 550);
    // A default-constructed QColor is invalid, which both walkers read as no fill.
    const QColor none;
    shapes.append(roundedRect(cabinet, 60, teal, 0));
    shapes.append(
        roundedRect(QRectF(cabinet.left(), cabinet.top(), cabinet.width(), 105), 60, band, 0));
    // Squares off the band's rounded lower corners: it covers y 280 to 330, down to the band's
    // lower edge.
    shapes.append(
        roundedRect(QRectF(cabinet.left(), cabinet.top() + 55, cabinet.width(), 50), 0, band, 0));
    // The outline comes after the band, which would otherwise cover the inner half of the stroke
    // along the top.
    shapes.append(roundedRect(cabinet, 60, none, outline));

    for (int i = 0; i < 3; ++i) {
        // Windows start at x 241, 415 and 589, with gaps of 24; the last ends at 739, leaving 36
        // units to the cabinet's edge on both sides.
        const QRectF window(241 + i * 174, 385, 150, 250);
        shapes.append(roundedRect(window, 26, teal, 18));
        shapes.append({Shape::Polygon, {}, 0, seven(window), yellow, 0});
        shapes.append(roundedRect(QRectF(window.left() + 25, 672, 100, 30), 12, yellow, 0));
    }

    // The lever: a stick rising from a block on the cabinet's side to a ball.
    shapes.append(roundedRect(QRectF(845, 290, 28, 250), 14, yellow, 0));
    // Drawn after the stick to cover part of its foot. Its left edge, 790, is where the cabinet's
    // outline ends: 775 plus half of 30.
    shapes.append(roundedRect(QRectF(790, 470, 60, 120), 10, teal, 18));
    // Centred on the stick at x 859 and drawn last, so it hides the stick's top end.
    shapes.append({Shape::Ellipse, QRectF(824, 228, 70, 70), 0, {}, band, 18});
    return shapes;
}

void paintShapes(QPainter& painter)
{
    for (const Shape& shape : emblemShapes()) {
        painter.setBrush(shape.fill.isValid() ? QBrush(shape.fill) : QBrush(Qt::NoBrush));
        // A QPen of width 0 still draws a one-pixel line, so a shape without an outline needs
        // NoPen.
        painter.setPen(shape.stroke > 0 ? QPen(yellow, shape.stroke) : QPen(Qt::NoPen));
        switch (shape.kind) {
        case Shape::RoundedRect:
            painter.drawRoundedRect(shape.rect, shape.radius, shape.radius);
            break;
        case Shape::Ellipse:
            painter.drawEllipse(shape.rect);
            break;
        case Shape::Polygon:
            painter.drawPolygon(shape.points);
            break;
        }
    }
}

QByteArray svgColour(const QColor& colour)
{
    // HexRgb drops alpha; teal becomes #0d4c6b.
    return colour.name(QColor::HexRgb).toLatin1();
}

QByteArray number(qreal value)
{
    // Six significant digits trim floating-point residue and leave no trailing zeros: 467.5 stays
    // 467.5 and 465 has no decimals.
    return QByteArray::number(value, 'g', 6);
}

} // namespace

QImage drawEmblem(int size)
{
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(QColor::fromRgb(background));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // units is a qreal, so this is no integer division: size 512 gives 0.512. Stroke widths scale
    // along with the shapes.
    painter.scale(size / units, size / units);
    paintShapes(painter);
    return image;
}

QByteArray emblemSvg()
{
    QByteArray svg;
    // The viewBox matches the 1000-unit square, so coordinates go out unscaled; it must change
    // together with units.
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 1000 1000\">\n"
           "  <title>Zembrel</title>\n"
           "  <rect width=\"1000\" height=\"1000\" fill=\"" +
           svgColour(QColor::fromRgb(background)) + "\"/>\n";
    for (const Shape& shape : emblemShapes()) {
        QByteArray paint =
            "fill=\"" + (shape.fill.isValid() ? svgColour(shape.fill) : "none") + "\"";
        if (shape.stroke > 0)
            paint += " stroke=\"" + svgColour(yellow) + "\" stroke-width=\"" +
                     number(shape.stroke) + "\"";
        switch (shape.kind) {
        case Shape::RoundedRect:
            svg += "  <rect x=\"" + number(shape.rect.x()) + "\" y=\"" + number(shape.rect.y()) +
                   "\" width=\"" + number(shape.rect.width()) + "\" height=\"" +
                   number(shape.rect.height()) + "\" rx=\"" + number(shape.radius) + "\" " + paint +
                   "/>\n";
            break;
        case Shape::Ellipse:
            // SVG wants a centre and radii where Qt takes a bounding box: the ball's box (824,
            // 228, 70, 70) becomes centre 859, 263 and radius 35.
            svg += "  <ellipse cx=\"" + number(shape.rect.center().x()) + "\" cy=\"" +
                   number(shape.rect.center().y()) + "\" rx=\"" + number(shape.rect.width() / 2) +
                   "\" ry=\"" + number(shape.rect.height() / 2) + "\" " + paint + "/>\n";
            break;
        case Shape::Polygon: {
            QByteArray points;
            for (const QPointF& p : shape.points)
                points += (points.isEmpty() ? "" : " ") + number(p.x()) + "," + number(p.y());
            svg += "  <polygon points=\"" + points + "\" " + paint + "/>\n";
            break;
        }
        }
    }
    svg += "</svg>\n";
    return svg;
}

// An 18-unit outline would be about 0.6 pixels wide at 32, but is about 9 at 512, before the
// sixteenfold reduction.
QImage drawIcon()
{
    // Reduced from a larger drawing so the thin outlines average out instead
    // of dropping out.
    return drawEmblem(512)
        .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace assetgen
