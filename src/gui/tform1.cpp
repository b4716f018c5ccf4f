#include "tform1.h"

#include <array>
#include <utility>

#include <QCloseEvent>
#include <QFileInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include "accessibility.h"
#include "assetfile.h"
#include "assetcatalogue.h"
#include "assetfolder.h"
#include "caption.h"
#include "dictionary.h"
#include "errorbox.h"
#include "formlook.h"
#include "inputgate.h"
#include "layoutpictures.h"
#include "layoutscale.h"
#include "pagefiles.h"
#include "passwordclipboard.h"
#include "prepasswordvalidator.h"
#include "pullplayer.h"
#include "reelclick.h"
#include "reellayer.h"
#include "scorebox.h"
#include "screenfit.h"
#include "soundplayer.h"
#include "ui_tform1.h"
#include "starflight.h"
#include "tfrmabout.h"
#include "website.h"

using namespace zembrel;

namespace {

void appendLine(QTextEdit* pane, const QString& line, const QColor& colour)
{
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    if (!pane->document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.insertText(line, format);
}

// Opens a sound on the media player, which stops the one it played, and
// starts it.
void playOn(SoundPlayer& player, const QString& fileName)
{
    player.setFileName(fileName);
    player.open();
    player.play();
}

} // namespace

TForm1::TForm1(Clock& clock, QWidget* parent)
    : QWidget(parent), m_gate(new InputGate(*this)), m_ui(std::make_unique<Ui::TForm1>()),
      m_clock(clock)
{
    m_ui->setupUi(this);
    applyFormLook(this, Qt::Window);
    applyPictures(this);
    m_pictureRatio = devicePixelRatioF();
    // The code pane has no field colour of its own: it shows the window's face.
    QPalette pane = m_ui->RichEdit1->palette();
    pane.setColor(QPalette::Base, pane.color(QPalette::Button));
    m_ui->RichEdit1->setPalette(pane);
    fitCaptions();

    // Glyphs are drawn over the reel window but under the lever and the stars.
    m_reelLayer = new ReelLayer(this);
    m_reelLayer->setGeometry(m_ui->Image1->geometry());
    m_reelLayer->stackUnder(m_ui->Image2);

    m_player = new PullPlayer(this, m_clock, [this](const PullStep& step) { performStep(step); });
    // Ending a pull redraws glyphs for a screen the window was taken to
    // meanwhile, which reads files.
    connect(m_player, &PullPlayer::finished, this,
            [this] { guarded(this, [this] { pullEnded(); }); });

    MediaPlayer1 = new SoundPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    m_leverSound = new BackgroundSound(this);

    FormCreate();
    m_layout = std::make_unique<LayoutScale>(*this);
    m_scores = std::make_unique<ScoreBox>(m_ui->Label13, m_ui->Label11, m_ui->Label9, m_ui->Label7,
                                          m_ui->lblscore);
    m_starFlight = std::make_unique<StarFlight>(
        std::array<QLabel*, 3>{m_ui->Image3, m_ui->Image4, m_ui->Image5}, MediaPlayer1, *m_layout);
    connectHandlers();
    describeReels();

    m_ui->Edit1->setValidator(new PrePasswordValidator(m_ui->Edit1, [this] { showRefusedHint(); }));
    m_ui->Edit1->setFocus();
    m_screenFit = new ScreenFit(*this, *m_layout, *m_ui->StaticText1,
                                [this](qreal scale, qreal ratio) { showAtScale(scale, ratio); });
    m_screenFit->fit();
}

TForm1::~TForm1() = default;

void TForm1::fitCaptions()
{
    // Captions are as wide as their text in the font they are shown in.
    for (QLabel* label : std::initializer_list<QLabel*>{
             m_ui->Label1, m_ui->Label2, m_ui->Label3, m_ui->lblscore, m_ui->Label4, m_ui->Label5,
             m_ui->Label6, m_ui->Label7, m_ui->Label8, m_ui->Label9, m_ui->Label10, m_ui->Label11,
             m_ui->Label12, m_ui->Label13})
        setCaption(label, label->text());
}

void TForm1::connectHandlers()
{
    connect(m_ui->Image2, &ClickLabel::clicked, this,
            [this] { onInput([this] { Image2Click(); }); });
    connect(m_ui->Image1, &ClickLabel::clicked, this, [this](QPoint pos) {
        onInput([this, pos] { Image1Click(pos); });
        reelChoicesChanged(m_ui->Image1);
    });
    connect(m_ui->Label1, &ClickLabel::clicked, this,
            [this] { onInput([this] { Label1Click(); }); });
    connect(m_ui->StaticText1, &ClickLabel::clicked, this,
            [this] { onInput([this] { StaticText1Click(); }); });
    connect(m_ui->Button1, &QPushButton::clicked, this,
            [this] { onInput([this] { Button1Click(); }); });
    connect(m_ui->btnudge, &QPushButton::clicked, this,
            [this] { onInput([this] { btnudgeClick(); }); });
    connect(m_ui->Button2, &QPushButton::clicked, this,
            [this] { onInput([this] { Button2Click(); }); });
}

void TForm1::describeReels()
{
    // Assistive technology finds each reel where a click chooses it.
    ReelParts parts;
    parts.count = reelCount;
    parts.band = [this](int reel) {
        const QRect reels = m_layout->layoutGeometry(*m_ui->Image1);
        const QRect band(m_state.spreel[reel].x, reels.top(), reelPitch, reels.height());
        return m_layout->scaled(band).translated(-m_ui->Image1->pos());
    };
    parts.chosen = [this](int reel) { return m_state.swapone == reel; };
    setReelParts(m_ui->Image1, std::move(parts));
}

template <typename Handler> void TForm1::onInput(Handler&& handler)
{
    // While the gate is shut a click counts for nothing, whether it came from
    // the mouse, the keyboard or assistive technology; it is not kept for
    // later. It is judged when it arrives: nothing clicks later on a timer.
    if (m_gate->isOpen())
        guarded(this, std::forward<Handler>(handler));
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
    // A screen of another pixel ratio takes the pictures drawn for it.
    if (pixelRatio != m_pictureRatio) {
        m_pictureRatio = pixelRatio;
        for (const ShownPicture& shown : loadLayoutPictures(this, pixelRatio))
            m_layout->setPicture(*shown.element, shown.picture);
        refreshGlyphs();
    }
    const bool rescaled = scale != m_layout->scale();
    m_layout->setScale(scale, pixelRatio);
    if (rescaled)
        fitCaptions();
    m_reelLayer->setLayoutPlace(m_layout->layoutGeometry(*m_reelLayer).topLeft(), scale);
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
    holdTextChanges(m_ui->Label3);
    holdTextChanges(m_ui->Label1);
    m_player->play(pull.steps);
}

void TForm1::pullEnded()
{
    m_gate->setBusy(false);
    m_ui->Edit1->setReadOnly(false);
    // The stars fly on from where they stood, or from the new lucky reel.
    if (m_starFlight->isFlying())
        Timer1->start();
    // The spin frames belong to the pull, however it ended.
    m_spinFrames = {};
    releaseTextChanges(m_ui->Label3);
    releaseTextChanges(m_ui->Label1);
    reelChoicesChanged(m_ui->Image1);
    // A screen reader reads labels out only where its focus is; the outcome
    // of the pull is told once, wherever the focus is.
    announce(this, tr("%1. Final password %2").arg(m_ui->Label3->text(), m_ui->Label1->text()));
    refreshGlyphs();
}

void TForm1::refreshGlyphs()
{
    // A pull replaces what the reels show; glyphs it drew before the window
    // changed screens are redrawn once it has ended.
    if (m_player->isPlaying())
        return;
    const qreal wanted = pictureSetRatio(m_pictureRatio);
    for (int reel = 1; reel <= reelCount; ++reel) {
        const QImage& shown = m_reelLayer->reelPicture(reel);
        const qint32 code = m_state.spreel[reel].value;
        if (code != 0 && !shown.isNull() && shown.devicePixelRatio() != wanted)
            showGlyph(reel, glyphPicture(code));
    }
}

QImage TForm1::glyphPicture(qint32 code) const
{
    return loadAssetPicture(glyphAsset(code), m_pictureRatio);
}

void TForm1::showGlyph(int reel, const QImage& glyph)
{
    const Reel& place = m_state.spreel[reel];
    m_reelLayer->setReelPicture(reel, QPoint(place.x, place.y), glyph);
}

void TForm1::performStep(const PullStep& step)
{
    std::visit(Overloaded{
                   [&](const step::LeverSound&) { m_leverSound->playIfPresent(leverSoundFile); },
                   [&](const step::LeverFrame& s) {
                       m_layout->setPicture(*m_ui->Image2, loadAssetPicture(leverFrameAsset(s.pose),
                                                                            m_pictureRatio));
                   },
                   [&](const step::Disarm&) { m_scores->clear(); },
                   [&](const step::ShowCode&) { m_ui->RichEdit1->show(); },
                   [&](const step::SpinStart&) { setCaption(m_ui->Label1, QString()); },
                   [&](const step::SpinSound&) { playOn(*MediaPlayer1, spinSoundFile); },
                   [&](const step::LoadSpinFrame& s) {
                       m_spinFrames[s.frame - 1] =
                           loadAssetPicture(spinFrameAsset(s.frame), m_pictureRatio);
                   },
                   [&](const step::Verdict& s) { setCaption(m_ui->Label3, s.text); },
                   [&](const step::SpinFrame& s) {
                       const Reel& place = m_state.spreel[s.reel];
                       m_reelLayer->setReelPicture(s.reel, QPoint(place.x, topcol),
                                                   m_spinFrames[s.frame - 1]);
                   },
                   [&](const step::ReelStop& s) { setCaption(m_ui->Label1, s.password); },
                   [&](const step::Glyph& s) { showGlyph(s.reel, glyphPicture(s.code)); },
                   [&](const step::Code& s) {
                       const QColor colour = s.green ? QColor(0, 128, 0) : QColor(128, 0, 128);
                       appendLine(m_ui->RichEdit1, s.first, colour);
                       appendLine(m_ui->RichEdit1, s.second, colour);
                       QScrollBar* bar = m_ui->RichEdit1->verticalScrollBar();
                       bar->setValue(bar->maximum());
                   },
                   [&](const step::ShowScores& s) { m_scores->show(s.labels); },
                   [&](const step::ShowNudge&) { m_ui->btnudge->show(); },
                   [&](const step::Celebrate& s) {
                       // The flight begins once the pull has ended.
                       const Reel& place = m_state.spreel[s.reel];
                       m_starFlight->start(place.x, place.y);
                   },
                   [&](const step::ClearCode&) { m_ui->RichEdit1->clear(); },
                   [&](const step::HideCode&) { m_ui->RichEdit1->hide(); },
               },
               step.action);
    // Shown first: a step that cannot be shown changes nothing of the state.
    applyStep(m_state, step.action);
}

void TForm1::showRefusedHint()
{
    // Shown under the field, where the eye is, for as long as a tooltip stays;
    // told to assistive technology, which never sees a tooltip, with the field.
    const QString hint = tr("The reels have no picture for that character.");
    QToolTip::showText(m_ui->Edit1->mapToGlobal(QPoint(0, m_ui->Edit1->height())), hint,
                       m_ui->Edit1);
    noteOnField(m_ui->Edit1, hint);
}

void TForm1::Button1Click()
{
    play(planSpin(m_state, m_ui->Edit1->text()));
}

void TForm1::Image2Click()
{
    // The browser's page brings the list of common passwords and the glyphs of
    // most letters after the window; until those the pull needs have come, the
    // lever does nothing, as while the machine is busy.
    const QString prePassword = m_ui->Edit1->text();
    for (const QChar c : prePassword) {
        const Asset glyph = assetPictureFor(glyphAsset(c.unicode()), m_pictureRatio);
        if (stillArriving(glyph.name, glyph.file))
            return;
    }
    if (!commonPasswordsReady()) {
        const QString list = commonPasswordsListFile();
        if (stillArriving(list, assetPath(list)))
            return;
        loadCommonPasswords(list);
    }
    play(planPull(m_state, prePassword));
}

void TForm1::Timer1Timer()
{
    if (m_starFlight->tick())
        Timer1->stop();
}

void TForm1::Image1Click(QPoint clientPos)
{
    const ReelClickOutcome outcome =
        reelClicked(m_state, reelAt(m_state.spreel, m_layout->toLayout(clientPos).x()));
    // The reel the click chose counts even when a glyph cannot be had; then
    // nothing else changes, and the next click tries again.
    m_state = outcome.chosen;
    std::vector<QImage> glyphs;
    for (const ReelRedraw& redraw : outcome.redraw)
        glyphs.push_back(glyphPicture(redraw.code));

    m_state = outcome.state;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        showGlyph(outcome.redraw[i].reel, glyphs[i]);
    if (!outcome.password.isNull())
        setCaption(m_ui->Label1, outcome.password);
    if (!outcome.scores.isEmpty())
        m_scores->show(outcome.scores);
    if (outcome.hideNudge)
        m_ui->btnudge->hide();
    announceReelClick(outcome);
    // The nudge is complete and spent by now: a sound that cannot be opened
    // is reported and takes nothing back; a missing one is not heard.
    if (outcome.sweepSound && QFileInfo(sweepSoundFile).isFile())
        playOn(*MediaPlayer1, sweepSoundFile);
}

void TForm1::announceReelClick(const ReelClickOutcome& outcome)
{
    // Told once the click has done all it shows: a swap, a nudge, or a reel
    // chosen as the source of a swap.
    QString told;
    if (!outcome.scores.isEmpty() && !outcome.redraw.isEmpty()) {
        told = tr("Reel %1 nudged. Final password %2")
                   .arg(outcome.redraw.front().reel)
                   .arg(m_ui->Label1->text());
    } else if (outcome.redraw.size() == 2) {
        told = tr("Reels %1 and %2 swapped. Final password %3")
                   .arg(outcome.redraw[0].reel)
                   .arg(outcome.redraw[1].reel)
                   .arg(m_ui->Label1->text());
    } else if (outcome.redraw.isEmpty() && outcome.state.swapone != 0) {
        told = tr("Reel %1 chosen").arg(outcome.state.swapone);
    }
    if (!told.isEmpty())
        announce(this, told);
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
    // Modal, but without an event loop of its own: Help returns at once, and
    // the main window takes no input until the About window closes.
    TfrmAbout* about = aboutWindow();
    about->setResult(0);
    about->show();
    about->raise();
    about->activateWindow();
}

void TForm1::Label1Click()
{
    copyPassword(m_ui->Label1->text());
    announce(this, tr("Password copied"));
}
