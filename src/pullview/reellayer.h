#pragma once

#include <array>

#include <QImage>
#include <QPoint>
#include <QWidget>

#include "reelmodel.h"

namespace zembrel {

// A see-through layer over the reel window that shows what each reel shows:
// a spin frame while it turns, then its character's glyph. It keeps the
// pictures, so a repaint after the window was covered shows them again.
// It takes no clicks; they fall through to the reel window beneath.
class ReelLayer : public QWidget
{
    Q_OBJECT

public:
    explicit ReelLayer(QWidget* parent);

    // Shows picture unscaled with its top-left corner at clientPos, a point of
    // the window's client area as laid out, replacing what the reel showed
    // before. A picture with a device pixel ratio of 2 counts at half its size.
    void setReelPicture(int reel, QPoint clientPos, const QImage& picture);
    const QImage& reelPicture(int reel) const;

    // The layer's top-left corner in the layout, and the scale the window is
    // shown at: pictures are drawn smaller, and smoothly, below 1.
    void setLayoutPlace(QPoint layoutPos, qreal scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown
    {
        QPoint clientPos;
        QImage picture;
    };
    QRect shownRect(const Shown& shown) const;

    std::array<Shown, zembrel::reelCount> m_reels;
    QPoint m_layoutPos;
    qreal m_scale = 1;
};

} // namespace zembrel
