#pragma once

#include <array>
#include <memory>

#include <QImage>
#include <QWidget>

#include "clock.h"
#include "gamestate.h"
#include "pull.h"

class TfrmAbout;
namespace Ui {
class TForm1;
}
namespace zembrel {
class BackgroundSound;
class Clock;
class ClockTimer;
class InputGate;
class LayoutScale;
class PullPlayer;
struct ReelClickOutcome;
class ReelLayer;
class ScoreBox;
class ScreenFit;
class SoundPlayer;
class StarFlight;
} // namespace zembrel

// The main window. It owns the game state and wires Qt's events to the
// handlers: each element's event calls one handler, through the error guard.
// The handlers ask the core library for the rules (a pull, a click's outcome)
// and show what comes back: reels through the ReelLayer, texts on the
// layout's labels, the lucky-seven stars through the StarFlight, paced by
// Timer1. A lever pull is played step by step by the PullPlayer; while it
// plays, and while the About window or an error box is open, the InputGate
// keeps input of every kind away from the window. ScreenFit fits the
// window to its screen. Animations run on a Clock, the system's unless a test
// brings its own. The layout itself is data, in tform1.ui.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(zembrel::Clock& clock = zembrel::systemClock(), QWidget* parent = nullptr);
    ~TForm1() override;

    const zembrel::GameState& gameState() const { return m_state; }
    zembrel::ReelLayer* reelLayer() const { return m_reelLayer; }
    // The About window, made hidden on first use and kept from then on.
    TfrmAbout* aboutWindow();
    // A lever pull (or a spin alone) is under way.
    bool isPulling() const;
    zembrel::PullPlayer* pullPlayer() const { return m_player; }
    // The window as laid out, shown smaller on a screen too small for it.
    const zembrel::LayoutScale& layoutScale() const { return *m_layout; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    void describeReels();
    template <typename Handler> void onInput(Handler&& handler);
    void play(const zembrel::Pull& pull);
    void performStep(const zembrel::PullStep& step);
    void pullEnded();
    void refreshGlyphs();
    QImage glyphPicture(qint32 code) const;
    void showGlyph(int reel, const QImage& glyph);
    void showRefusedHint();
    void announceReelClick(const zembrel::ReelClickOutcome& outcome);
    void showAtScale(qreal scale, qreal pixelRatio);
    void fitCaptions();

    void FormCreate();
    void Button1Click();
    void Image2Click();
    void Timer1Timer();
    void Image1Click(QPoint clientPos);
    void StaticText1Click();
    void btnudgeClick();
    void Button2Click();
    void Label1Click();

    // First: every element, and what assistive technology makes of it, meets the gate.
    zembrel::InputGate* m_gate = nullptr;
    std::unique_ptr<Ui::TForm1> m_ui;
    zembrel::Clock& m_clock;
    zembrel::GameState m_state;
    zembrel::SoundPlayer* MediaPlayer1 = nullptr;
    zembrel::BackgroundSound* m_leverSound = nullptr;
    zembrel::ClockTimer* Timer1 = nullptr;
    std::unique_ptr<zembrel::StarFlight> m_starFlight;
    std::unique_ptr<zembrel::ScoreBox> m_scores;
    zembrel::PullPlayer* m_player = nullptr;
    std::array<QImage, zembrel::spinFrames> m_spinFrames; // loaded by each spin
    zembrel::ReelLayer* m_reelLayer = nullptr;
    std::unique_ptr<zembrel::LayoutScale> m_layout;
    zembrel::ScreenFit* m_screenFit = nullptr;
    qreal m_pictureRatio = 1; // the device pixel ratio the pictures were loaded for
    TfrmAbout* frmAbout = nullptr;
};
