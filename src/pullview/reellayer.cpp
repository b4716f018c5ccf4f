/*
 * Keeps one picture and its layout position for each reel, and paints them shifted by the layer's
 * own place and scaled to the window.
 */
#include "reellayer.h"

#include <QPaintEvent>
#include <QPainter>

namespace zembrel {

ReelLayer::ReelLayer(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ReelLayer::setReelPicture(int reel, QPoint clientPos, const QImage& picture)
{
    Q_ASSERT(reel >= 1 && reel <= zembrel::reelCount);
    Shown& shown = m_reels[reel - 1];
    const QRect before = shownRect(shown);
    shown = Shown{clientPos, picture};
    // Covers the old picture's area too, or a smaller new one would leave its edges behind.
    update(before.united(shownRect(shown)));
}

void ReelLayer::setLayoutPlace(QPoint layoutPos, qreal scale)
{
    m_layoutPos = layoutPos;
    m_scale = scale;
    update();
}

// Rounds outwards, so no edge pixel misses its repaint. With the layer at x 60 and scale 0.5, a
// picture at x 101 that is 21 wide spans 20.5 to 31, and the rectangle covers 20 to 31.
QRect ReelLayer::shownRect(const Shown& shown) const
{
    const QRectF layoutRect(shown.clientPos - m_layoutPos, shown.picture.deviceIndependentSize());
    const QRectF rect(layoutRect.topLeft() * m_scale, layoutRect.size() * m_scale);
    return rect.toAlignedRect();
}

const QImage& ReelLayer::reelPicture(int reel) const
{
    Q_ASSERT(reel >= 1 && reel <= zembrel::reelCount);
    return m_reels[reel - 1].picture;
}

void ReelLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_scale != 1);
    painter.scale(m_scale, m_scale);
    for (const Shown& shown : m_reels) {
        if (!shown.picture.isNull() && event->rect().intersects(shownRect(shown)))
            painter.drawImage(shown.clientPos - m_layoutPos, shown.picture);
    }
}

} // namespace zembrel
