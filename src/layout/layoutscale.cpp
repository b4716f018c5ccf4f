/*
 * Keeps the unscaled geometry, font and picture of a form's elements and derives what is shown
 * from them. The constructor records the layout, setScale shows it anew, and the setters change
 * the record and the widget together. Because show starts from the record and not from the
 * widget's present state, rounding does not add up over repeated scalings.
 */
#include "layoutscale.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace zembrel {

LayoutScale::LayoutScale(QWidget& form) : m_formSize(form.size())
{
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        Element shown{child, child->geometry(), child->font(), {}};
        if (auto* label = qobject_cast<QLabel*>(child)) {
            // A label without a pixmap gives a null image and counts as a text label, so show
            // leaves its content alone.
            shown.picture = label->pixmap().toImage();
            shown.showsPicture = !shown.picture.isNull();
        }
        m_elements.push_back(std::move(shown));
    }
}

void LayoutScale::setScale(qreal scale, qreal pixelRatio)
{
    // Both start at 1, so a first call with 1 and 1 leaves the form untouched.
    if (scale == m_scale && pixelRatio == m_pixelRatio)
        return;
    m_scale = scale;
    m_pixelRatio = pixelRatio;
    for (Element& shown : m_elements)
        show(shown);
}

void LayoutScale::setGeometry(QWidget& widget, const QRect& layoutRect)
{
    Element& shown = element(widget);
    shown.geometry = layoutRect;
    widget.setGeometry(scaled(layoutRect));
}

void LayoutScale::move(QWidget& widget, QPoint layoutPos)
{
    Element& shown = element(widget);
    shown.geometry.moveTopLeft(layoutPos);
    widget.move(scaled(shown.geometry).topLeft());
}

QRect LayoutScale::layoutGeometry(const QWidget& widget) const
{
    for (const Element& shown : m_elements) {
        if (shown.widget == &widget)
            return shown.geometry;
    }
    // An element not recorded has no layout rectangle, so its present one is given unscaled.
    return widget.geometry();
}

void LayoutScale::setPicture(QLabel& label, const QImage& picture)
{
    Element& shown = element(label);
    shown.picture = picture;
    // Set even for a null picture: show then clears the label instead of passing it over as text.
    shown.showsPicture = true;
    show(shown);
}

QPoint LayoutScale::toLayout(QPoint shown) const
{
    // Rounded down, to the layout pixel that holds the point: at scale 0.8, 101 becomes 126.25 and
    // so 126, and -1 becomes -2, not -1.
    return QPoint(int(std::floor(shown.x() / m_scale)), int(std::floor(shown.y() / m_scale)));
}

QSize LayoutScale::toLayout(QSize shown) const
{
    return {int(std::lround(shown.width() / m_scale)), int(std::lround(shown.height() / m_scale))};
}

int LayoutScale::scaled(int length) const
{
    return int(std::lround(length * m_scale));
}

QPoint LayoutScale::scaled(QPoint point) const
{
    return {scaled(point.x()), scaled(point.y())};
}

QSize LayoutScale::scaled(QSize size) const
{
    return {scaled(size.width()), scaled(size.height())};
}

QRect LayoutScale::scaled(const QRect& rect) const
{
    // Edges are rounded, not sizes, so neighbours stay neighbours.
    const QPoint topLeft = scaled(rect.topLeft());
    // The end is one past the last pixel, which QRect's own right and bottom are not. At scale
    // 0.5, x 3 and width 3 run from 2 to 3, where a neighbour at 6 begins; rounding the width by
    // itself would give 2 and overlap it.
    const QPoint end = scaled(rect.topLeft() + QPoint(rect.width(), rect.height()));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

LayoutScale::Element& LayoutScale::element(QWidget& widget)
{
    const auto found = std::find_if(m_elements.begin(), m_elements.end(),
                                    [&](const Element& shown) { return shown.widget == &widget; });
    if (found != m_elements.end())
        return *found;
    // A widget met for the first time joins with its present geometry and font as its layout.
    // Adding it can move the vector's elements, so references taken earlier must not be used
    // afterwards.
    return m_elements.emplace_back(Element{&widget, widget.geometry(), widget.font(), {}});
}

void LayoutScale::show(Element& shown) const
{
    QWidget* widget = shown.widget;
    // The pointer turns null when the widget is destroyed, while its record stays in the list.
    if (!widget)
        return;
    widget->setGeometry(scaled(shown.geometry));
    QFont font = shown.font;
    if (m_scale != 1) {
        // A QFont has its size in points or in pixels, and the unused one reads -1. The pixel size
        // is held at 1 or more, as Qt refuses 0.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * m_scale);
        else if (font.pixelSize() > 0)
            font.setPixelSize(std::max(1, scaled(font.pixelSize())));
    }
    // Only a font set on the element itself is replaced; the others follow the form's.
    if (widget->testAttribute(Qt::WA_SetFont) || m_scale != 1)
        widget->setFont(font);

    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || !shown.showsPicture)
        return;
    if (shown.picture.isNull()) {
        label->clear();
        return;
    }
    const qreal ratio = m_pixelRatio;
    const QSizeF layoutSize = shown.picture.deviceIndependentSize();
    // Screen pixels, not layout ones: 200 pixels at a ratio of 2 count as 100, and at scale 0.75
    // on a screen of ratio 2 become 150.
    const QSize pixels(int(std::lround(layoutSize.width() * m_scale * ratio)),
                       int(std::lround(layoutSize.height() * m_scale * ratio)));
    // Pixels that already match are shown as they are, since resampling would only soften them.
    if (pixels == shown.picture.size()) {
        QPixmap pixmap = QPixmap::fromImage(shown.picture);
        pixmap.setDevicePixelRatio(ratio);
        label->setPixmap(pixmap);
        return;
    }
    QImage picture = shown.picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    label->setPixmap(QPixmap::fromImage(picture));
}

qreal fitScale(QSize layoutSize, QSize frameExtra, QSize area)
{
    const qreal across = qreal(area.width() - frameExtra.width()) / layoutSize.width();
    const qreal down = qreal(area.height() - frameExtra.height()) / layoutSize.height();
    // Rounded down, so the window does not outgrow the area: a layout of 1000 by 800 with a frame
    // of 10 by 40 in 1024 by 730 gives 1.014 and 0.8625, hence 0.86.
    const qreal fit = std::floor(std::min(across, down) * 100) / 100;
    // Below 0.25 the window no longer shrinks and may be larger than the area.
    return std::clamp(fit, 0.25, 1.0);
}

} // namespace zembrel
