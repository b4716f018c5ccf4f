#include "starflight.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

#include "assetcatalogue.h"
#include "layoutpictures.h"
#include "layoutscale.h"
#include "soundplayer.h"

namespace zembrel {

namespace {

// The stars start this far above the glyph's top edge, over the reel face.
constexpr int riseAboveReel = 90;

} // namespace

QImage withBottomLeftTransparent(const QImage& picture)
{
    if (picture.isNull())
        return picture;
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return keyed;
}

StarFlight::StarFlight(std::array<QLabel*, 3> stars, SoundPlayer* player, LayoutScale& layout)
    : m_stars{{
          {stars[0], QPoint(30, -12), starAsset(1), {}},
          {stars[1], QPoint(-30, -12), starAsset(2), {}},
          {stars[2], QPoint(-12, -10), starAsset(3), {}},
      }},
      m_player(player), m_layout(layout)
{
    // The big star may come with a picture of the window's own; the first
    // flight replaces it. Stars only decorate: a click on one, in flight or
    // at rest over the drum, reaches the reel window beneath.
    for (Star& star : m_stars) {
        star.picture = star.label->pixmap().toImage();
        star.label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void StarFlight::start(int reelX, int reelY)
{
    for (Star& star : m_stars)
        m_layout.move(*star.label, QPoint(reelX, reelY - riseAboveReel));

    m_player->setFileName(luckySoundFile);
    m_player->open();
    m_player->play();

    for (Star& star : m_stars) {
        setTransparent(star, true);
        setPicture(star, loadAssetPicture(star.pictureFile, star.label->devicePixelRatioF()));
    }
    m_flying = true;
}

bool StarFlight::tick()
{
    for (Star& star : m_stars) {
        star.label->repaint();
        setTransparent(star, true);
        m_layout.move(*star.label, m_layout.layoutGeometry(*star.label).topLeft() + star.step);
    }
    // Only the two upper stars end the flight; the small one rises more
    // slowly, is still in sight then, and goes with them.
    if (m_layout.layoutGeometry(*m_stars[0].label).y() > 0 &&
        m_layout.layoutGeometry(*m_stars[1].label).y() > 0)
        return false;
    for (Star& star : m_stars) {
        setTransparent(star, false);
        setPicture(star, QImage());
    }
    m_flying = false;
    return true;
}

void StarFlight::setTransparent(Star& star, bool on)
{
    if (star.transparent == on)
        return;
    star.transparent = on;
    show(star);
}

void StarFlight::setPicture(Star& star, const QImage& picture)
{
    star.picture = picture;
    show(star);
}

void StarFlight::show(const Star& star)
{
    m_layout.setPicture(*star.label,
                        star.transparent ? withBottomLeftTransparent(star.picture) : star.picture);
}

} // namespace zembrel
