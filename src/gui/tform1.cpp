#include "tform1.h"

#include <array>
#include <utility>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "accessibility.h"
#include "assetcatalogue.h"
#include "bitmaploader.h"
#include "caption.h"
#include "errorbox.h"
#include "fonts.h"
#include "layoutpictures.h"
#include "layoutscale.h"
#include "passwordclipboard.h"
#include "placement.h"
#include "prepasswordvalidator.h"
#include "pullplayer.h"
#include "reelclick.h"
#include "reelclickview.h"
#include "reellayer.h"
#include "scorebox.h"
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

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), m_ui(std::make_unique<Ui::TForm1>())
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

    m_player = new PullPlayer(this, [this](const PullStep& step) { performStep(step); });
    connect(m_player, &PullPlayer::finished, this, &TForm1::pullEnded);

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
    fitScreen();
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
    // While the machine is busy a click counts for nothing, whether it came
    // from the mouse or from assistive technology; it is not kept for later.
    if (!isPulling())
        guarded(this, std::forward<Handler>(handler));
}

void TForm1::FormCreate()
{
    m_ui->Image3->resize(m_ui->Image3->width(), 99);
    m_ui->Image3->resize(99, 99);
    m_ui->Image4->resize(50, 50);
    m_ui->Image5->resize(25, 25);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded(this, [this] { Timer1Timer(); }); });

    initReelTable(m_state.spreel);

    m_ui->RichEdit1->hide();
}

void TForm1::centreOnDesktop()
{
    if (const QScreen* screen = this->screen())
        move(centredTopLeft(screen->virtualGeometry(), frameGeometry().size()));
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    // The window has a minimum size, its layout's, and no maximum: X11 window
    // managers offer maximising only to a window they may resize, so a drag
    // can enlarge it too. Either moves only the status strip: along the
    // bottom edge, across the whole width.
    if (m_layout) {
        const int strip = m_layout->layoutGeometry(*m_ui->StaticText1).height();
        const QSize end = size() == m_layout->formSize() ? m_layout->layoutFormSize()
                                                         : m_layout->toLayout(size());
        m_layout->setGeometry(*m_ui->StaticText1,
                              QRect(0, end.height() - strip, end.width(), strip));
    }
    QWidget::resizeEvent(event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWindow* window = windowHandle()) {
        connect(window, &QWindow::screenChanged, this, &TForm1::followScreen, Qt::UniqueConnection);
        followScreen(window->screen());
    }
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Before its first showing the window has no frame, so it was fitted and
    // centred by its client area. A window manager frames it as it maps it
    // and reports the frame with the move that follows: the window is fitted
    // again beside its frame, and the frame is centred then, once. Later
    // moves are the user's.
    if (frameGeometry().size() - size() != m_fittedFrameExtra)
        refit();
    if (m_centredByFrame || frameGeometry().size() == size())
        return;
    m_centredByFrame = true;
    centreOnDesktop();
}

bool TForm1::event(QEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Since Qt 6.6 the new screen's pixel ratio reaches the window after the
    // screen change, with an event of its own.
    if (event->type() == QEvent::DevicePixelRatioChange)
        refit();
#endif
    return QWidget::event(event);
}

void TForm1::followScreen(QScreen* screen)
{
    disconnect(m_screenWatch);
    if (screen)
        m_screenWatch =
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { refit(); });
    refit();
}

void TForm1::refit()
{
    // Glyphs for another pixel ratio come from the asset folder; one that
    // cannot be read is reported in the error box.
    guarded(this, [this] { fitScreen(); });
}

void TForm1::fitScreen()
{
    const QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    m_fittedFrameExtra = frameGeometry().size() - size();
    const qreal scale = fitScale(m_layout->layoutFormSize(), m_fittedFrameExtra,
                                 screen->availableGeometry().size());
    const bool rescaled = scale != m_layout->scale();
    // A screen of another pixel ratio takes the pictures drawn for it.
    const qreal ratio = devicePixelRatioF();
    if (ratio != m_pictureRatio) {
        m_pictureRatio = ratio;
        for (const ShownPicture& shown : loadLayoutPictures(this, ratio))
            m_layout->setPicture(*shown.element, shown.picture);
        refreshGlyphs();
    }
    m_layout->setScale(scale, ratio);
    if (rescaled)
        fitCaptions();
    m_reelLayer->setLayoutPlace(m_layout->layoutGeometry(*m_reelLayer).topLeft(), scale);
    setMinimumSize(m_layout->formSize());
    if (isVisible() && !rescaled)
        return;
    resize(m_layout->formSize());
    if (!isVisible()) {
        centreOnDesktop();
        return;
    }
    // Refitted for the screen it was taken to, the window stays there:
    // centred on the whole desktop it could land on another monitor, be
    // refitted for that one and never stay where the user put it.
    const QRect outer(frameGeometry().topLeft(), m_layout->formSize() + m_fittedFrameExtra);
    move(keptInside(screen->availableGeometry(), outer));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A pull under way ends here: the window goes at once.
    guarded(this, [this] { m_player->stop(); });
    QWidget::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // While a pull runs, the window's elements take no input at all: not the
    // mouse, the keyboard, a drop or a context menu. The window itself can
    // still be moved, minimised and closed.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm1::isPulling() const
{
    return m_player->isPlaying();
}

void TForm1::play(const Pull& pull)
{
    // The pre-password was read once, for the plan; the field stays as it is
    // until the pull ends.
    QCoreApplication::instance()->installEventFilter(this);
    m_ui->Edit1->setReadOnly(true);
    // A star flight under way stands still during the pull and goes on from
    // there once it has ended.
    m_starsHeld = Timer1->isActive();
    Timer1->stop();
    // Assistive technology hears the verdict and the password once they
    // stand, not each reel's stop.
    holdTextChanges(m_ui->Label3);
    holdTextChanges(m_ui->Label1);
    m_player->play(pull.steps);
}

void TForm1::pullEnded()
{
    QCoreApplication::instance()->removeEventFilter(this);
    m_ui->Edit1->setReadOnly(false);
    // The spin frames belong to the pull, however it ended.
    m_spinFrames = {};
    if (std::exchange(m_starsHeld, false))
        Timer1->start();
    releaseTextChanges(m_ui->Label3);
    releaseTextChanges(m_ui->Label1);
    reelChoicesChanged(m_ui->Image1);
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
            showGlyph(reel, code);
    }
}

void TForm1::showGlyph(int reel, qint32 code)
{
    const Reel& place = m_state.spreel[reel];
    m_reelLayer->setReelPicture(reel, QPoint(place.x, place.y),
                                loadAssetPicture(glyphFileName(code), m_pictureRatio));
}

void TForm1::performStep(const PullStep& step)
{
    std::visit(Overloaded{
                   [&](const step::LeverSound&) { m_leverSound->playIfPresent(leverSoundFile); },
                   [&](const step::LeverFrame& s) {
                       m_layout->setPicture(
                           *m_ui->Image2, loadAssetPicture(leverFrameFile(s.pose), m_pictureRatio));
                   },
                   [&](const step::Disarm&) { m_scores->clear(); },
                   [&](const step::ShowCode&) { m_ui->RichEdit1->show(); },
                   [&](const step::SpinStart&) { setCaption(m_ui->Label1, QString()); },
                   [&](const step::SpinSound&) {
                       MediaPlayer1->setFileName(spinSoundFile);
                       MediaPlayer1->open();
                       MediaPlayer1->play();
                   },
                   [&](const step::LoadSpinFrame& s) {
                       m_spinFrames[s.frame - 1] =
                           loadAssetPicture(spinFrameFile(s.frame), m_pictureRatio);
                   },
                   [&](const step::Verdict& s) { setCaption(m_ui->Label3, s.text); },
                   [&](const step::SpinFrame& s) {
                       const Reel& place = m_state.spreel[s.reel];
                       m_reelLayer->setReelPicture(s.reel, QPoint(place.x, topcol),
                                                   m_spinFrames[s.frame - 1]);
                   },
                   [&](const step::ReelStop& s) { setCaption(m_ui->Label1, s.password); },
                   [&](const step::Glyph& s) { showGlyph(s.reel, s.code); },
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
                       const Reel& place = m_state.spreel[s.reel];
                       m_starFlight->start(place.x, place.y);
                       // The flight's ticks start when the pull has ended.
                       m_starsHeld = true;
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
    play(planPull(m_state, m_ui->Edit1->text()));
}

void TForm1::Timer1Timer()
{
    if (m_starFlight->tick())
        Timer1->stop();
}

void TForm1::Image1Click(QPoint clientPos)
{
    ReelClickView view(m_state.spreel, *m_reelLayer, *m_ui->Label1, *m_scores, *m_ui->btnudge,
                       *MediaPlayer1, m_pictureRatio);
    reelClicked(m_state, view, reelAt(m_state.spreel, m_layout->toLayout(clientPos).x()));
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
}
