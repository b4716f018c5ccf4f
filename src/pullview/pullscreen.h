#pragma once

#include <array>
#include <memory>

#include <QImage>
#include <QRect>
#include <QString>

#include "gamestate.h"
#include "pull.h"

class QLabel;
class QTextEdit;
class QWidget;

namespace zembrel {

class LayoutScale;
class LeverSoundPlayer;
class ReelLayer;
class ScoreBox;
class SoundPlayer;
class StarFlight;

// The window's elements a pull shows itself on.
struct PullElements
{
    QLabel* reelWindow = nullptr;  // Image1
    QLabel* lever = nullptr;       // Image2
    QLabel* password = nullptr;    // Label1
    QLabel* verdict = nullptr;     // Label3
    QTextEdit* codePane = nullptr; // RichEdit1
    QWidget* nudge = nullptr;      // btnudge
    // The score box: Label13, Label11, Label9, Label7 and lblscore.
    std::array<QLabel*, 5> scores{};
    // The stars, big to small: Image3, Image4, Image5.
    std::array<QLabel*, 3> stars{};
};

// Shows what the machine does on the window's elements: each step of a
// pull, and the glyphs, password, scores and sound of a reel click. It loads
// the pictures for the pixel ratio the window's screen asks for. Everything
// it shows belongs to the window; the screen knows where it goes, and keeps
// the score box, the stars' flight and the lever's own sound player. The
// reels' glyphs are drawn on a ReelLayer it lays over the reel window.
class PullScreen
{
public:
    // Lays the reels' glyphs over the reel window, under the lever and the stars.
    PullScreen(PullElements elements, LayoutScale& layout, SoundPlayer& mediaPlayer);
    ~PullScreen();

    ReelLayer& reelLayer() { return m_reels; }
    StarFlight& starFlight() { return *m_stars; }

    // Shows one step, then takes it into state. A step that cannot be shown
    // throws and changes nothing of the state.
    void perform(const PullStep& step, GameState& state);
    // The spin frames belong to the pull, however it ended.
    void pullEnded() { m_spinFrames = {}; }

    qreal pictureRatio() const { return m_pictureRatio; }
    // Pictures loaded from now on are those for ratio; reels drawn for
    // another are redrawn by refreshGlyphs.
    void setPictureRatio(qreal ratio) { m_pictureRatio = ratio; }
    // Places the reels' glyphs for the window shown at scale.
    void setScale(qreal scale);
    // Where a click chooses reel (1 to 10), in the reel window's coordinates.
    QRect reelBand(int reel, const GameState& state) const;
    // Redraws the glyphs drawn for another pixel ratio than the window's now.
    void refreshGlyphs(const GameState& state);

    // Throws Error when the glyph's picture cannot be had.
    QImage glyphPicture(qint32 code) const;
    void showGlyph(int reel, const QImage& glyph, const GameState& state);
    void showPassword(const QString& password);
    void showScores(const QList<LabelUpdate>& scores);
    void hideNudge();
    // Plays the sweep that follows a nudge, when its file is there.
    void playSweep();

private:
    PullElements m_elements;
    ReelLayer& m_reels;
    LayoutScale& m_layout;
    SoundPlayer& m_mediaPlayer;
    std::unique_ptr<ScoreBox> m_scores;
    std::unique_ptr<StarFlight> m_stars;
    std::unique_ptr<LeverSoundPlayer> m_leverSound;
    std::array<QImage, spinFrames> m_spinFrames; // loaded by each spin
    qreal m_pictureRatio = 1;
};

} // namespace zembrel
