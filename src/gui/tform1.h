#pragma once

#include <array>
#include <memory>

#include <QImage>
#include <QWidget>

#include "gamestate.h"
#include "pull.h"

class QTimer;
class TfrmAbout;
namespace Ui {
class TForm1;
}
namespace zembrel {
class BackgroundSound;
class LayoutScale;
class PullPlayer;
class ReelLayer;
class ScoreBox;
class SoundPlayer;
class StarFlight;
} // namespace zembrel

// The main window. It owns the game state and is the only place where Qt's
// events enter the program: each element's event calls one handler, through
// the error guard. The handlers ask the core library for the rules (the draw,
// the dictionary, the scores, swaps and nudges) and show the outcome: reels
// through the ReelLayer, texts on the layout's labels, the lucky-seven stars
// through the StarFlight, paced by Timer1. A lever pull is planned whole by
// the core and played step by step by the PullPlayer; while it plays, the
// window ignores input. The layout itself is data, in tform1.ui.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const zembrel::GameState& gameState() const { return m_state; }
    zembrel::ReelLayer* reelLayer() const { return m_reelLayer; }
    // The About window, made hidden on first use and kept from then on.
    TfrmAbout* aboutWindow();
    // A lever pull (or a spin alone) is under way.
    bool isPulling() const;
    // Tests play pulls at full speed; see PullPlayer::setTimeScale.
    zembrel::PullPlayer* pullPlayer() const { return m_player; }
    // The window as laid out, shown smaller on a screen too small for it.
    const zembrel::LayoutScale& layoutScale() const { return *m_layout; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centreOnDesktop();
    void connectHandlers();
    void describeReels();
    template <typename Handler> void onInput(Handler&& handler);
    void play(const zembrel::Pull& pull);
    void performStep(const zembrel::PullStep& step);
    void pullEnded();
    void refreshGlyphs();
    void showGlyph(int reel, qint32 code);
    void showRefusedHint();
    void fitScreen();
    void refit();
    void fitCaptions();
    void followScreen(QScreen* screen);

    void FormCreate();
    void Button1Click();
    void Image2Click();
    void Timer1Timer();
    void Image1Click(QPoint clientPos);
    void StaticText1Click();
    void btnudgeClick();
    void Button2Click();
    void Label1Click();

    std::unique_ptr<Ui::TForm1> m_ui;
    zembrel::GameState m_state;
    zembrel::SoundPlayer* MediaPlayer1 = nullptr;
    zembrel::BackgroundSound* m_leverSound = nullptr;
    QTimer* Timer1 = nullptr;
    std::unique_ptr<zembrel::StarFlight> m_starFlight;
    std::unique_ptr<zembrel::ScoreBox> m_scores;
    zembrel::PullPlayer* m_player = nullptr;
    std::array<QImage, zembrel::spinFrames> m_spinFrames; // loaded by each spin
    zembrel::ReelLayer* m_reelLayer = nullptr;
    std::unique_ptr<zembrel::LayoutScale> m_layout;
    QSize m_fittedFrameExtra;
    qreal m_pictureRatio = 1; // the device pixel ratio the pictures were loaded for
    QMetaObject::Connection m_screenWatch;
    TfrmAbout* frmAbout = nullptr;
    bool m_centredByFrame = false;
    bool m_starsHeld = false; // a star flight waits for the pull under way to end
};
