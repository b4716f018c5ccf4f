#include "tform1.h"

#include <utility>

#include "caption.h"
#include "errorbox.h"
#include "formlook.h"
#include "inputgate.h"
#include "layoutpictures.h"
#include "layoutscale.h"
#include "modalfocus.h"
#include "pagefiles.h"
#include "passwordclipboard.h"
#include "prepasswordvalidator.h"
#include "pullhold.h"
#include "pullplayer.h"
#include "pullreadiness.h"
#include "pullscreen.h"
#include "reelclick.h"
#include "pagecontrols.h"
#include "reelclickcommit.h"
#include "reelparts.h"
#include "refusedhint.h"
#include "screenfit.h"
#include "soundplayer.h"
#include "starflight.h"
#include "tfrmabout.h"
#include "ui_tform1.h"
#include "website.h"
#include "windowannouncements.h"

using namespace zembrel;

TForm1::TForm1(Clock& clock, QWidget* parent)
    : QWidget(parent), m_gate(new InputGate(*this)), m_ui(std::make_unique<Ui::TForm1>()),
      m_clock(clock)
{
    m_ui->setupUi(this);
    new ModalFocus(*this);
    applyFormLook(this, Qt::Window);
    applyPictures(this);
    fitCaptions();

    m_player = new PullPlayer(this, m_clock,
                              [this](const PullStep& step) { m_screen->perform(step, m_state); });
    // Ending a pull redraws glyphs for a screen the window was taken to
    // meanwhile, which reads files.
    connect(m_player, &PullPlayer::finished, this,
            [this] { guarded(this, [this] { pullEnded(); }); });

    MediaPlayer1 = new SoundPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));

    FormCreate();
    m_layout = std::make_unique<LayoutScale>(*this);
    m_screen = std::make_unique<PullScreen>(
        PullElements{m_ui->Image1,
                     m_ui->Image2,
                     m_ui->Label1,
                     m_ui->Label3,
                     m_ui->RichEdit1,
                     m_ui->btnudge,
                     {m_ui->Label13, m_ui->Label11, m_ui->Label9, m_ui->Label7, m_ui->lblscore},
                     {m_ui->Image3, m_ui->Image4, m_ui->Image5}},
        *m_layout, *MediaPlayer1);
    m_screen->setPictureRatio(devicePixelRatioF());
    m_pictureSet = pictureSetRatio(devicePixelRatioF());
    // A page brings the pictures for a new pixel ratio after the change.
    whenPictureSetArrives(this, [this] {
        guarded(this, [this] { showAtScale(m_layout->scale(), devicePixelRatioF()); });
    });
    m_reelClick =
        std::make_unique<ReelClickCommit>(*m_screen, [this](const ReelClickOutcome& outcome) {
            announce(this, toldOfReelClick(outcome, m_ui->Label1->text()));
        });
    connectHandlers();
    describeReels();

    PrePasswordValidator::install(m_ui->Edit1, RefusedHint(m_ui->Edit1));
    m_ui->Edit1->setFocus();
    m_screenFit = new ScreenFit(*this, *m_layout, *m_ui->StaticText1,
                                [this](qreal scale, qreal ratio) { showAtScale(scale, ratio); });
    m_screenFit->fit();
    offerControlsToPage(this);
}

TForm1::~TForm1() = default;

ReelLayer* TForm1::reelLayer() const
{
    return &m_screen->reelLayer();
}

void TForm1::fitCaptions()
{
    fitWidthsToTexts({m_ui->Label1, m_ui->Label2, m_ui->Label3, m_ui->lblscore, m_ui->Label4,
                      m_ui->Label5, m_ui->Label6, m_ui->Label7, m_ui->Label8, m_ui->Label9,
                      m_ui->Label10, m_ui->Label11, m_ui->Label12, m_ui->Label13});
}

void TForm1::connectHandlers()
{
    const auto onClick = [this](auto* element, auto signal, void (TForm1::*handler)()) {
        connect(element, signal, this,
                [=, this] { m_gate->handleIfOpen([=, this] { (this->*handler)(); }); });
    };
    onClick(m_ui->Image2, &ClickLabel::clicked, &TForm1::Image2Click);
    connect(m_ui->Image1, &ClickLabel::clicked, this, [this](QPoint pos) {
        m_gate->handleIfOpen([this, pos] { Image1Click(pos); });
        reelChoicesChanged(m_ui->Image1);
    });
    onClick(m_ui->Label1, &ClickLabel::clicked, &TForm1::Label1Click);
    onClick(m_ui->StaticText1, &ClickLabel::clicked, &TForm1::StaticText1Click);
    onClick(m_ui->Button1, &QPushButton::clicked, &TForm1::Button1Click);
    onClick(m_ui->btnudge, &QPushButton::clicked, &TForm1::btnudgeClick);
    onClick(m_ui->Button2, &QPushButton::clicked, &TForm1::Button2Click);
}

void TForm1::describeReels()
{
    // Assistive technology finds each reel where a click chooses it.
    ReelParts parts;
    parts.count = reelCount;
    parts.band = [this](int reel) { return m_screen->reelBand(reel, m_state); };
    parts.chosen = [this](int reel) { return m_state.swapone == reel; };
    setReelParts(m_ui->Image1, std::move(parts));
}

void TForm1::FormCreate()
{
    m_ui->Image3->resize(m_ui->Image3->width(), starSize(1).height());
    m_ui->Image3->resize(starSize(1));
    m_ui->Image4->resize(starSize(2));
    m_ui->Image5->resize(starSize(3));

    Timer1 = new ClockTimer(m_clock, std::chrono::milliseconds(100), this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &ClockTimer::timeout, this,
            [this] { guarded(this, [this] { Timer1Timer(); }); });

    initReelTable(m_state.spreel);

    m_ui->RichEdit1->hide();
}

void TForm1::showAtScale(qreal scale, qreal pixelRatio)
{
    // A screen of another pixel ratio takes the pictures drawn for it, as
    // soon as they are here. A pull replaces what the reels show; glyphs it
    // drew before the window changed screens are redrawn once it has ended.
    if (pixelRatio != m_screen->pictureRatio() || pictureSetRatio(pixelRatio) != m_pictureSet) {
        m_pictureSet = pictureSetRatio(pixelRatio);
        m_screen->setPictureRatio(pixelRatio);
        for (const ShownPicture& shown : loadLayoutPictures(this, pixelRatio))
            m_layout->setPicture(*shown.element, shown.picture);
        if (!isPulling())
            m_screen->refreshGlyphs(m_state);
    }
    const bool rescaled = scale != m_layout->scale();
    m_layout->setScale(scale, pixelRatio);
    if (rescaled)
        fitCaptions();
    m_screen->setScale(scale);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A pull under way ends here: the window goes at once. What ending it
    // raises is guarded where the window hears of it.
    m_player->stop();
    QWidget::closeEvent(event);
}

bool TForm1::isPulling() const
{
    return m_player->isPlaying();
}

void TForm1::play(const Pull& pull)
{
    // The pre-password was read once, for the plan; the field stays as it is
    // until the pull ends.
    m_gate->setBusy(true);
    m_ui->Edit1->setReadOnly(true);
    // A flight under way stands still while the reels spin.
    Timer1->stop();
    // Assistive technology hears the verdict and the password once they
    // stand, not each reel's stop.
    m_pullHold = std::make_unique<PullHold>(*this, QList<QLabel*>{m_ui->Label3, m_ui->Label1});
    m_player->play(pull.steps);
}

void TForm1::pullEnded()
{
    m_gate->setBusy(false);
    m_ui->Edit1->setReadOnly(false);
    // The stars fly on from where they stood, or from the new lucky reel.
    if (m_screen->starFlight().isFlying())
        Timer1->start();
    m_screen->pullEnded();
    m_pullHold.reset();
    reelChoicesChanged(m_ui->Image1);
    // A screen reader reads labels out only where its focus is; the outcome
    // of the pull is told once, wherever the focus is.
    announce(this, tr("%1. Final password %2").arg(m_ui->Label3->text(), m_ui->Label1->text()));
    m_screen->refreshGlyphs(m_state);
}

void TForm1::Button1Click()
{
    play(planSpin(m_state, m_ui->Edit1->text()));
}

void TForm1::Image2Click()
{
    const QString prePassword = m_ui->Edit1->text();
    if (readyToPull(prePassword, m_screen->pictureRatio()))
        play(planPull(m_state, prePassword));
}

void TForm1::Timer1Timer()
{
    if (m_screen->starFlight().tick())
        Timer1->stop();
}

void TForm1::Image1Click(QPoint clientPos)
{
    const int reel = reelAt(m_state.spreel, m_layout->toLayout(clientPos).x());
    m_reelClick->commit(reelClicked(m_state, reel), m_state);
}

void TForm1::StaticText1Click()
{
    openWebSite();
}

void TForm1::btnudgeClick()
{
    nudgeClicked(m_state);
}

TfrmAbout* TForm1::aboutWindow()
{
    // Made at the first Help rather than at start: nothing of it shows before.
    if (!frmAbout)
        frmAbout = new TfrmAbout(this);
    return frmAbout;
}

void TForm1::Button2Click()
{
    aboutWindow()->present();
}

void TForm1::Label1Click()
{
    copyPassword(m_ui->Label1->text(), this,
                 [this](const QString& message) { guarded(this, [&] { throw Error(message); }); });
    announce(this, tr("Password copied"));
}
