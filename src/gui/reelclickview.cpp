/*
 * Carries out on the window what a reel click asks for, passing each request to the reel layer,
 * password label, score box, NUDGE button or sound player. Glyphs take two steps, loadGlyph to
 * read the picture and drawGlyph to place it, so a caller can load what it needs before a reel
 * changes.
 */
#include "reelclickview.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include "assetcatalogue.h"
#include "bitmaploader.h"
#include "caption.h"
#include "layoutpictures.h"
#include "reellayer.h"
#include "scorebox.h"
#include "soundplayer.h"

namespace zembrel {

namespace {

struct Picture : Glyph
{
    explicit Picture(QImage image) : image(std::move(image)) {}
    QImage image;
};

} // namespace

// What is passed by reference is kept, not copied, and must outlive the view.
ReelClickView::ReelClickView(const ReelTable& spreel, ReelLayer& reels, QLabel& Label1,
                             ScoreBox& scores, QPushButton& btnudge, SoundPlayer& MediaPlayer1,
                             qreal pixelRatio)
    : m_spreel(spreel), m_reels(reels), m_Label1(Label1), m_scores(scores), m_btnudge(btnudge),
      m_MediaPlayer1(MediaPlayer1), m_pixelRatio(pixelRatio)
{
}

std::unique_ptr<Glyph> ReelClickView::loadGlyph(qint32 code)
{
    return std::make_unique<Picture>(loadAssetPicture(glyphFileName(code), m_pixelRatio));
}

void ReelClickView::drawGlyph(int reel, const Glyph& glyph)
{
    const Reel& place = m_spreel[reel];
    // The cast is unchecked: the glyph must be one that loadGlyph made.
    m_reels.setReelPicture(reel, QPoint(place.x, place.y),
                           static_cast<const Picture&>(glyph).image);
}

void ReelClickView::showPassword(const QString& password)
{
    setCaption(&m_Label1, password);
}

void ReelClickView::showScores(const QList<LabelUpdate>& updates)
{
    m_scores.show(updates);
}

void ReelClickView::hideNudge()
{
    m_btnudge.hide();
}

bool ReelClickView::sweepSoundExists() const
{
    return QFileInfo(sweepSoundFile).isFile();
}

void ReelClickView::playSweepSound()
{
    // The name must be set first: open() reads that file, after closing the sound that was open.
    m_MediaPlayer1.setFileName(sweepSoundFile);
    m_MediaPlayer1.open();
    m_MediaPlayer1.play();
}

} // namespace zembrel
