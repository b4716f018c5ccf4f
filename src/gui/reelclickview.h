#pragma once

#include "reelclick.h"

class QLabel;
class QPushButton;

namespace zembrel {

class ReelLayer;
class ScoreBox;
class SoundPlayer;

// The window's side of a click on the reel window or a nudge: the reels'
// glyphs, the final password, the score box, NUDGE and the sweep sound.
class ReelClickView : public ReelClickSurface
{
public:
    ReelClickView(const ReelTable& spreel, ReelLayer& reels, QLabel& Label1, ScoreBox& scores,
                  QPushButton& btnudge, SoundPlayer& MediaPlayer1, qreal pixelRatio);

    std::unique_ptr<Glyph> loadGlyph(qint32 code) override;
    void drawGlyph(int reel, const Glyph& glyph) override;
    void showPassword(const QString& password) override;
    void showScores(const QList<LabelUpdate>& updates) override;
    void hideNudge() override;
    bool sweepSoundExists() const override;
    void playSweepSound() override;

private:
    const ReelTable& m_spreel;
    ReelLayer& m_reels;
    QLabel& m_Label1;
    ScoreBox& m_scores;
    QPushButton& m_btnudge;
    SoundPlayer& m_MediaPlayer1;
    qreal m_pixelRatio; // glyphs are loaded for a screen of this ratio
};

} // namespace zembrel
