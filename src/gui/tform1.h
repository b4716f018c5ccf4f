#pragma once

#include <memory>

#include <QWidget>

#include "gamestate.h"
#include "scoring.h"
#include "ui_tform1.h"

class BackgroundSound;
class QTimer;
class ReelLayer;
class SoundPlayer;
class StarFlight;
class TfrmAbout;

// The main window. It owns the game state and is the only place where Qt's
// events enter the program: each element's event calls one handler, through
// the error guard. The handlers ask the core library for the rules (the draw,
// the dictionary, the scores, swaps and nudges) and show the outcome: reels
// through the ReelLayer, texts on the layout's labels, the lucky-seven stars
// through the StarFlight, paced by Timer1. The layout itself is data, in
// tform1.ui.
class TForm1 : public QWidget, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    const zembrel::GameState& gameState() const { return m_state; }
    ReelLayer* reelLayer() const { return m_reelLayer; }
    // The About window, made hidden on first use and kept from then on.
    TfrmAbout* aboutWindow();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class SpinView;
    class ReelClickView;

    void connectHandlers();
    void showLeverFrame(const QString& fileName);
    void showScores(const QList<zembrel::LabelUpdate>& updates);

    void FormCreate();
    void Button1Click();
    void Image2Click();
    void Timer1Timer();
    void Image1Click(QPoint clientPos);
    void StaticText1Click();
    void btnudgeClick();
    void Button2Click();
    void Label1Click();

    zembrel::GameState m_state;
    SoundPlayer* MediaPlayer1 = nullptr;
    BackgroundSound* m_leverSound = nullptr;
    QTimer* Timer1 = nullptr;
    std::unique_ptr<StarFlight> m_starFlight;
    bool m_pulling = false;       // a lever pull with its spin is under way
    bool m_closeRequested = false; // the window was closed during a pull
    ReelLayer* m_reelLayer = nullptr;
    TfrmAbout* frmAbout = nullptr;
};
