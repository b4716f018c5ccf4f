#pragma once

#include <memory>

#include <QWidget>

#include "clock.h"
#include "gamestate.h"
#include "pull.h"

class TfrmAbout;
namespace Ui {
class TForm1;
}
namespace zembrel {
class ClockTimer;
class InputGate;
class LayoutScale;
class PullHold;
class PullPlayer;
class PullScreen;
class ReelClickCommit;
class ReelLayer;
class ScreenFit;
class SoundPlayer;
} // namespace zembrel

// The main window. It owns the game state and the rooms that show it, and
// wires Qt's events to the handlers: each element's event calls one handler,
// through the error guard. The handlers ask the core library for the rules (a
// pull, a click's outcome) and hand what comes back to the room that shows
// it: a pull to the PullPlayer, which plays it step by step on the
// PullScreen; a reel click to the ReelClickCommit; the lucky-seven stars fly
// through the StarFlight, paced by Timer1. While a pull plays, and while the
// About window or an error box is open, the InputGate keeps input of every
// kind away from the window, ModalFocus gives the keyboard back when the
// modal window closes, and a PullHold keeps assistive technology from
// hearing each reel's stop. ScreenFit fits the window to its screen.
// Animations run on a Clock, the system's unless a test brings its own. The
// layout itself is data, in tform1.ui.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(zembrel::Clock& clock = zembrel::systemClock(), QWidget* parent = nullptr);
    ~TForm1() override;

    const zembrel::GameState& gameState() const { return m_state; }
    zembrel::ReelLayer* reelLayer() const;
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
    void play(const zembrel::Pull& pull);
    void pullEnded();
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
    zembrel::ClockTimer* Timer1 = nullptr;
    zembrel::PullPlayer* m_player = nullptr;
    std::unique_ptr<zembrel::LayoutScale> m_layout;
    std::unique_ptr<zembrel::PullScreen> m_screen;
    std::unique_ptr<zembrel::ReelClickCommit> m_reelClick;
    std::unique_ptr<zembrel::PullHold> m_pullHold; // for the length of a pull
    zembrel::ScreenFit* m_screenFit = nullptr;
    qreal m_pictureSet = 1; // of the pictures shown: drawn at their size (1) or twice it (2)
    TfrmAbout* frmAbout = nullptr;
};
