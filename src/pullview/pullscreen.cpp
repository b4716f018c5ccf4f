/*
 * Turns each step of a pull into a change on the window's elements, and serves reel clicks with
 * the same helpers. A step is shown first and then applied to the GameState, so its handler sees
 * the reel positions as the earlier steps left them. Spin frames must be loaded by their own steps
 * before a step draws them. Glyphs from a pull, a click or a ratio change all reach the reel layer
 * through showGlyph.
 */
#include "pullscreen.h"

#include <QColor>
#include <QFileInfo>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "assetcatalogue.h"
#include "caption.h"
#include "geometry.h"
#include "layoutpictures.h"
#include "layoutscale.h"
#include "leversoundplayer.h"
#include "reellayer.h"
#include "scorebox.h"
#include "soundplayer.h"
#include "starflight.h"

namespace zembrel {

namespace {

void appendLine(QTextEdit* pane, const QString& line, const QColor& colour)
{
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already holds one block; a new one here would leave a blank first line.
    if (!pane->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.insertText(line, format);
}

// Opens a sound on the media player, which stops the one it played, and
// starts it.
void openAndPlay(SoundPlayer& player, const QString& fileName)
{
    // open() closes the old sound before it checks the new file, so a file that fails leaves the
    // player silent.
    player.setFileName(fileName);
    player.open();
    player.play();
}

} // namespace

// The reel layer is a child of the reel window's parent, which deletes it; m_reels only refers to
// it, and the destructor must leave it alone.
PullScreen::PullScreen(PullElements elements, LayoutScale& layout, SoundPlayer& mediaPlayer)
    : m_elements(elements), m_reels(*new ReelLayer(elements.reelWindow->parentWidget())),
      m_layout(layout), m_mediaPlayer(mediaPlayer),
      m_scores(std::make_unique<ScoreBox>(elements.scores[0], elements.scores[1],
                                          elements.scores[2], elements.scores[3],
                                          elements.scores[4])),
      m_stars(std::make_unique<StarFlight>(elements.stars, &mediaPlayer, layout)),
      m_leverSound(std::make_unique<LeverSoundPlayer>())
{
    // Glyphs are drawn over the reel window but under the lever and the
    // stars, and scale with the window.
    layout.setGeometry(m_reels, layout.layoutGeometry(*elements.reelWindow));
    m_reels.stackUnder(elements.lever);
    // The code pane has no field colour of its own: it shows the window's face.
    QPalette pane = elements.codePane->palette();
    pane.setColor(QPalette::Base, pane.color(QPalette::Button));
    elements.codePane->setPalette(pane);
}

// Defined here because unique_ptr needs the complete helper types to delete them, and the header
// only declares them.
PullScreen::~PullScreen() = default;

// The visitor has no catch-all: a new kind of step does not compile until it has a handler here.
void PullScreen::perform(const PullStep& step, GameState& state)
{
    std::visit(
        Overloaded{
            [&](const step::LeverSound&) { m_leverSound->playIfPresent(leverSoundFile); },
            [&](const step::LeverFrame& s) {
                m_layout.setPicture(*m_elements.lever,
                                    loadAssetPicture(leverFrameAsset(s.pose), m_pictureRatio));
            },
            [&](const step::Disarm&) { m_scores->clear(); },
            [&](const step::ShowCode&) { m_elements.codePane->show(); },
            [&](const step::SpinStart&) { showPassword(QString()); },
            [&](const step::SpinSound&) { openAndPlay(m_mediaPlayer, spinSoundFile); },
            [&](const step::LoadSpinFrame& s) {
                // Frames count from 1, the array from 0: frame 1 goes to slot 0, and a frame 0
                // would write outside it.
                m_spinFrames[s.frame - 1] =
                    loadAssetPicture(spinFrameAsset(s.frame), m_pictureRatio);
            },
            [&](const step::Verdict& s) { setTextAndWidth(m_elements.verdict, s.text); },
            [&](const step::SpinFrame& s) {
                // A turning reel is drawn at the fixed height topcol; its glyph later takes the
                // reel's own y.
                const Reel& place = state.spreel[s.reel];
                m_reels.setReelPicture(s.reel, QPoint(place.x, topcol), m_spinFrames[s.frame - 1]);
            },
            [&](const step::ReelStop& s) { showPassword(s.password); },
            [&](const step::Glyph& s) { showGlyph(s.reel, glyphPicture(s.code), state); },
            [&](const step::Code& s) {
                const QColor colour = s.green ? QColor(0, 128, 0) : QColor(128, 0, 128);
                appendLine(m_elements.codePane, s.first, colour);
                appendLine(m_elements.codePane, s.second, colour);
                QScrollBar* bar = m_elements.codePane->verticalScrollBar();
                // The maximum is read once both lines are in, since they can raise it.
                bar->setValue(bar->maximum());
            },
            [&](const step::ShowScores& s) { m_scores->show(s.labels); },
            [&](const step::ShowNudge&) { m_elements.nudge->show(); },
            [&](const step::Celebrate& s) {
                // The flight begins once the pull has ended.
                const Reel& place = state.spreel[s.reel];
                m_stars->start(place.x, place.y);
            },
            [&](const step::ClearCode&) { m_elements.codePane->clear(); },
            [&](const step::HideCode&) { m_elements.codePane->hide(); },
        },
        step.action);
    // Shown first: a step that cannot be shown changes nothing of the state.
    applyStep(state, step.action);
}

void PullScreen::setScale(qreal scale)
{
    m_reels.setLayoutPlace(m_layout.layoutGeometry(m_reels).topLeft(), scale);
}

QRect PullScreen::reelBand(int reel, const GameState& state) const
{
    const QRect reels = m_layout.layoutGeometry(*m_elements.reelWindow);
    const QRect band(state.spreel[reel].x, reels.top(), reelPitch, reels.height());
    // Scaling gives the parent's coordinates; taking off the reel window's shown position makes
    // them its own.
    return m_layout.scaled(band).translated(-m_elements.reelWindow->pos());
}

void PullScreen::refreshGlyphs(const GameState& state)
{
    const qreal wanted = pictureSetRatio(m_pictureRatio);
    for (int reel = 1; reel <= reelCount; ++reel) {
        const QImage& shown = m_reels.reelPicture(reel);
        const qint32 code = state.spreel[reel].value;
        // Reels with code 0 or no picture are passed over, as are those already at the wanted
        // ratio, so a call after a failed load redraws only what is left.
        if (code != 0 && !shown.isNull() && shown.devicePixelRatio() != wanted)
            showGlyph(reel, glyphPicture(code), state);
    }
}

// Kept apart from showing, so a reel click can load all its glyphs before it changes the screen.
QImage PullScreen::glyphPicture(qint32 code) const
{
    return loadAssetPicture(glyphAsset(code), m_pictureRatio);
}

// The place comes from state, so a click's outcome must be in state before its glyphs are shown.
void PullScreen::showGlyph(int reel, const QImage& glyph, const GameState& state)
{
    const Reel& place = state.spreel[reel];
    m_reels.setReelPicture(reel, QPoint(place.x, place.y), glyph);
}

void PullScreen::showPassword(const QString& password)
{
    setTextAndWidth(m_elements.password, password);
}

void PullScreen::showScores(const QList<LabelUpdate>& scores)
{
    m_scores->show(scores);
}

void PullScreen::hideNudge()
{
    m_elements.nudge->hide();
}

// The spin and the stars use the same player, so the sweep cuts off either.
void PullScreen::playSweep()
{
    // A sound that cannot be opened is reported; a missing one is not heard.
    if (QFileInfo(sweepSoundFile).isFile())
        openAndPlay(m_mediaPlayer, sweepSoundFile);
}

} // namespace zembrel
