/*
 * Keeps one picture for each reel and paints them on a see-through layer that lets mouse events
 * pass to what lies beneath.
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
    // The old place is repainted too, or a picture that moved would leave its trace.
    const QRect before(shown.clientPos - pos(), shown.picture.size());
    shown = Shown{clientPos, picture};
    update(before.united(QRect(clientPos - pos(), picture.size())));
}

const QImage& ReelLayer::reelPicture(int reel) const
{
    Q_ASSERT(reel >= 1 && reel <= zembrel::reelCount);
    return m_reels[reel - 1].picture;
}

void ReelLayer::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const Shown& shown : m_reels) {
        // Positions are in the parent's coordinates: with the layer at (40, 60), a picture at (50,
        // 90) is painted at (10, 30).
        const QPoint at = shown.clientPos - pos();
        if (!shown.picture.isNull() && event->rect().intersects(QRect(at, shown.picture.size())))
            painter.drawImage(at, shown.picture);
    }
}

} // namespace zembrel
