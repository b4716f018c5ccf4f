#include "tform1.h"

#include <array>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolTip>

#include "assetcatalogue.h"
#include "bitmaploader.h"
#include "caption.h"
#include "errorbox.h"
#include "fonts.h"
#include "layoutpictures.h"
#include "passwordclipboard.h"
#include "placement.h"
#include "prepasswordvalidator.h"
#include "pullplayer.h"
#include "reelclick.h"
#include "reellayer.h"
#include "soundplayer.h"
#include "starflight.h"
#include "tfrmabout.h"
#include "website.h"

using namespace zembrel;

namespace {

// The pictures stand on a flat grey of 240. On a light desktop scheme whose
// button face is a grey within a few steps of it, the window takes that exact
// grey so the pictures' edges vanish; any other scheme keeps its own colour.
void blendWithPictures(QWidget& window)
{
    constexpr int pictureGrey = 240;
    QPalette palette = window.palette();
    const QColor face = palette.color(QPalette::Button);
    const auto near = [](int channel) { return std::abs(channel - pictureGrey) <= 8; };
    if (near(face.red()) && near(face.green()) && near(face.blue())) {
        palette.setColor(QPalette::Button, QColor(pictureGrey, pictureGrey, pictureGrey));
        window.setPalette(palette);
    }
}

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

// The window's side of a click on the reel window or a nudge.
class TForm1::ReelClickView : public ReelClickSurface
{
public:
    explicit ReelClickView(TForm1& form) : m_form(form) {}

    std::unique_ptr<Glyph> loadGlyph(qint32 code) override
    {
        return std::make_unique<Picture>(loadBitmap(glyphFileName(code)));
    }

    void drawGlyph(int reel, const Glyph& glyph) override
    {
        const Reel& place = m_form.m_state.spreel[reel];
        m_form.m_reelLayer->setReelPicture(reel, QPoint(place.x, place.y),
                                           static_cast<const Picture&>(glyph).image);
    }

    void showPassword(const QString& password) override
    {
        setCaption(m_form.Label1, password);
        m_form.Label1->repaint();
    }

    void showScores(const QList<LabelUpdate>& updates) override { m_form.showScores(updates); }

    void hideNudge() override { m_form.btnudge->hide(); }

    bool sweepSoundExists() const override { return QFileInfo(sweepSoundFile()).isFile(); }

    void playSweepSound() override
    {
        m_form.MediaPlayer1->setFileName(sweepSoundFile());
        m_form.MediaPlayer1->open();
        m_form.MediaPlayer1->play();
    }

private:
    struct Picture : Glyph
    {
        explicit Picture(QImage image) : image(std::move(image)) {}
        QImage image;
    };

    TForm1& m_form;
};

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    applyPixelSizes(this);
    applyPictures(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    QFont windowFont(QStringLiteral("Segoe UI"));
    windowFont.setPixelSize(12);
    setFont(windowFont);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    blendWithPictures(*this);
    // The code pane has no field colour of its own: it shows the window's face.
    QPalette pane = RichEdit1->palette();
    pane.setColor(QPalette::Base, pane.color(QPalette::Button));
    RichEdit1->setPalette(pane);
    for (QLabel* label :
         std::initializer_list<QLabel*>{Label1, Label2, Label3, lblscore, Label4, Label5, Label6,
                                        Label7, Label8, Label9, Label10, Label11, Label12, Label13})
        setCaption(label, label->text());

    // Glyphs are drawn over the reel window but under the lever and the stars.
    m_reelLayer = new ReelLayer(this);
    m_reelLayer->setGeometry(Image1->geometry());
    m_reelLayer->stackUnder(Image2);

    m_player = new PullPlayer(this, [this](const PullStep& step) { performStep(step); });
    connect(m_player, &PullPlayer::finished, this, &TForm1::pullEnded);

    MediaPlayer1 = new SoundPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    m_leverSound = new BackgroundSound(this);

    FormCreate();
    m_starFlight =
        std::make_unique<StarFlight>(std::array<QLabel*, 3>{Image3, Image4, Image5}, MediaPlayer1);
    connectHandlers();

    Edit1->setValidator(new PrePasswordValidator(Edit1, [this] { showRefusedHint(); }));
    Edit1->setFocus();
    if (const QScreen* screen = this->screen())
        move(centredTopLeft(screen->virtualGeometry(), frameGeometry().size()));
}

TForm1::~TForm1() = default;

void TForm1::connectHandlers()
{
    connect(Image2, &ClickLabel::clicked, this, [this] { onInput([this] { Image2Click(); }); });
    connect(Image1, &ClickLabel::clicked, this,
            [this](QPoint pos) { onInput([this, pos] { Image1Click(pos); }); });
    connect(Label1, &ClickLabel::clicked, this, [this] { onInput([this] { Label1Click(); }); });
    connect(StaticText1, &ClickLabel::clicked, this,
            [this] { onInput([this] { StaticText1Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { onInput([this] { Button1Click(); }); });
    connect(btnudge, &QPushButton::clicked, this, [this] { onInput([this] { btnudgeClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { onInput([this] { Button2Click(); }); });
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
    Image3->resize(Image3->width(), 99);
    Image3->resize(99, 99);
    Image4->resize(50, 50);
    Image5->resize(25, 25);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { guarded(this, [this] { Timer1Timer(); }); });

    initReelTable(m_state.spreel);

    RichEdit1->hide();
}

void TForm1::changeEvent(QEvent* event)
{
    // The border does not resize, but maximising is the platform's: it lifts
    // the fixed size, and only the status strip follows the new size.
    if (event->type() == QEvent::WindowStateChange) {
        if (isMaximized())
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        else if (!isMinimized())
            setFixedSize(1286, 699);
    }
    QWidget::changeEvent(event);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    StaticText1->setGeometry(0, height() - StaticText1->height(), width(), StaticText1->height());
    QWidget::resizeEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A pull under way ends here: the window goes at once.
    m_player->stop();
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

void TForm1::showScores(const QList<LabelUpdate>& updates)
{
    for (const LabelUpdate& update : updates) {
        QLabel* label = nullptr;
        switch (update.label) {
        case ScoreLabel::Label13:
            label = Label13;
            break;
        case ScoreLabel::Label11:
            label = Label11;
            break;
        case ScoreLabel::Label9:
            label = Label9;
            break;
        case ScoreLabel::Label7:
            label = Label7;
            break;
        case ScoreLabel::lblscore:
            label = lblscore;
            break;
        }
        setCaption(label, QString::number(update.value));
    }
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
    Edit1->setReadOnly(true);
    m_player->play(pull.steps);
}

void TForm1::pullEnded()
{
    QCoreApplication::instance()->removeEventFilter(this);
    Edit1->setReadOnly(false);
    // The spin frames belong to the pull, however it ended.
    m_spinFrames = {};
}

void TForm1::performStep(const PullStep& step)
{
    std::visit(Overloaded{
                   [&](const step::LeverSound&) { m_leverSound->playIfPresent(leverSoundFile()); },
                   [&](const step::LeverFrame& s) {
                       Image2->setPixmap(QPixmap::fromImage(loadBitmap(leverFrameFile(s.pose))));
                   },
                   [&](const step::Disarm&) {
                       for (QLabel* label : std::initializer_list<QLabel*>{lblscore, Label9, Label7,
                                                                           Label11, Label13})
                           setCaption(label, QString());
                   },
                   [&](const step::ShowCode&) { RichEdit1->show(); },
                   [&](const step::SpinStart&) { setCaption(Label1, QString()); },
                   [&](const step::SpinSound&) {
                       MediaPlayer1->setFileName(spinSoundFile());
                       MediaPlayer1->open();
                       MediaPlayer1->play();
                   },
                   [&](const step::LoadSpinFrame& s) {
                       m_spinFrames[s.frame - 1] = loadBitmap(spinFrameFile(s.frame));
                   },
                   [&](const step::Verdict& s) { setCaption(Label3, s.text); },
                   [&](const step::SpinFrame& s) {
                       const Reel& place = m_state.spreel[s.reel];
                       m_reelLayer->setReelPicture(s.reel, QPoint(place.x, topcol),
                                                   m_spinFrames[s.frame - 1]);
                   },
                   [&](const step::ReelStop& s) { setCaption(Label1, s.password); },
                   [&](const step::Glyph& s) {
                       const Reel& place = m_state.spreel[s.reel];
                       m_reelLayer->setReelPicture(s.reel, QPoint(place.x, place.y),
                                                   loadBitmap(glyphFileName(s.code)));
                   },
                   [&](const step::Code& s) {
                       const QColor colour = s.green ? QColor(0, 128, 0) : QColor(128, 0, 128);
                       appendLine(RichEdit1, s.first, colour);
                       appendLine(RichEdit1, s.second, colour);
                       QScrollBar* bar = RichEdit1->verticalScrollBar();
                       bar->setValue(bar->maximum());
                   },
                   [&](const step::ShowScores& s) { showScores(s.labels); },
                   [&](const step::ShowNudge&) { btnudge->show(); },
                   [&](const step::Celebrate& s) {
                       const Reel& place = m_state.spreel[s.reel];
                       m_starFlight->start(place.x, place.y);
                       // Enabling a running timer must not restart its rhythm, as start() would.
                       if (!Timer1->isActive())
                           Timer1->start();
                   },
                   [&](const step::ClearCode&) { RichEdit1->clear(); },
                   [&](const step::HideCode&) { RichEdit1->hide(); },
               },
               step.action);
    // Shown first: a step that cannot be shown changes nothing of the state.
    applyStep(m_state, step.action);
}

void TForm1::showRefusedHint()
{
    // Shown under the field, where the eye is, for as long as a tooltip stays.
    QToolTip::showText(Edit1->mapToGlobal(QPoint(0, Edit1->height())),
                       tr("The reels have no picture for that character."), Edit1);
}

void TForm1::Button1Click()
{
    play(planSpin(m_state, Edit1->text()));
}

void TForm1::Image2Click()
{
    play(planPull(m_state, Edit1->text()));
}

void TForm1::Timer1Timer()
{
    if (m_starFlight->tick())
        Timer1->stop();
}

void TForm1::Image1Click(QPoint clientPos)
{
    ReelClickView view(*this);
    reelClicked(m_state, view, reelAt(m_state.spreel, clientPos.x()));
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
    aboutWindow()->exec();
}

void TForm1::Label1Click()
{
    copyPassword(Label1->text());
}
