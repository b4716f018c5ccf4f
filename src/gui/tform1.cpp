#include "tform1.h"

#include <array>

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include "bitmaploader.h"
#include "caption.h"
#include "errorbox.h"
#include "fonts.h"
#include "framepacer.h"
#include "passwordclipboard.h"
#include "placement.h"
#include "reelclick.h"
#include "reellayer.h"
#include "soundplayer.h"
#include "spin.h"
#include "starflight.h"
#include "tfrmabout.h"
#include "website.h"

using namespace zembrel;
using namespace std::chrono_literals;

namespace {

const QString spinSoundFile = QStringLiteral("180153351-slot-machine-spin-loop-01.wav");
const QString leverSoundFile = QStringLiteral("180153334-slot-machine-pull-lever.wav");

// Keeps a timer from ticking while the machine is busy; a run that was under
// way goes on afterwards.
class TimerHold
{
public:
    explicit TimerHold(QTimer* timer)
        : m_timer(timer)
        , m_wasActive(timer->isActive())
    {
        m_timer->stop();
    }
    ~TimerHold()
    {
        if (m_wasActive && !m_timer->isActive())
            m_timer->start();
    }
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;

private:
    QTimer* m_timer;
    bool m_wasActive;
};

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

// The window's side of one spin. It owns the spin's five frames, which go
// when the spin ends, however it ends.
class TForm1::SpinView : public SpinSurface
{
public:
    explicit SpinView(TForm1& form)
        : m_form(form)
    {
    }

    QString prePassword() const override { return m_form.Edit1->text(); }

    void startSpinSound() override
    {
        m_form.MediaPlayer1->setFileName(spinSoundFile);
        m_form.MediaPlayer1->open();
        m_form.MediaPlayer1->play();
    }

    void loadSpinFrames() override
    {
        for (int k = 1; k <= spinFrames; ++k)
            m_frames[k - 1] = loadBitmap(QStringLiteral("spinreel%1.bmp").arg(k));
    }

    void showVerdict(const QString& verdict) override
    {
        setCaption(m_form.Label3, verdict);
        m_form.Label3->repaint();
    }

    bool showSpinFrame(int reel, int frame, bool paced) override
    {
        const Reel& place = m_form.m_state.spreel[reel];
        m_form.m_reelLayer->setReelPicture(reel, QPoint(place.x, topcol), m_frames[frame - 1]);
        if (paced)
            m_pacer.waitNextFrame();
        return !m_form.m_closeRequested;
    }

    void showPassword(const QString& password) override
    {
        setCaption(m_form.Label1, password);
        m_form.Label1->repaint();
    }

    void drawGlyph(int reel, qint32 code) override
    {
        const Reel& place = m_form.m_state.spreel[reel];
        m_form.m_reelLayer->setReelPicture(reel, QPoint(place.x, place.y),
                                           loadBitmap(glyphFileName(code)));
    }

    void appendCode(const QString& first, const QString& second, bool green) override
    {
        const QColor colour = green ? QColor(0, 128, 0) : QColor(128, 0, 128);
        appendLine(m_form.RichEdit1, first, colour);
        appendLine(m_form.RichEdit1, second, colour);
        QScrollBar* bar = m_form.RichEdit1->verticalScrollBar();
        bar->setValue(bar->maximum());
        m_form.RichEdit1->repaint();
    }

    void showScores(const QList<LabelUpdate>& updates) override { m_form.showScores(updates); }

    void showNudge() override { m_form.btnudge->show(); }

    void startCelebration(int reel) override
    {
        const Reel& place = m_form.m_state.spreel[reel];
        m_form.m_starFlight->start(place.x, place.y);
        // Enabling a running timer must not restart its rhythm, as start() would.
        if (!m_form.Timer1->isActive())
            m_form.Timer1->start();
    }

    void clearCode() override { m_form.RichEdit1->clear(); }

private:
    TForm1& m_form;
    std::array<QImage, spinFrames> m_frames;
    FramePacer m_pacer;
};

// The window's side of a click on the reel window or a nudge.
class TForm1::ReelClickView : public ReelClickSurface
{
public:
    explicit ReelClickView(TForm1& form)
        : m_form(form)
    {
    }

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

    bool fileExists(const QString& fileName) const override { return QFileInfo(fileName).isFile(); }

    void playSound(const QString& fileName) override
    {
        m_form.MediaPlayer1->setFileName(fileName);
        m_form.MediaPlayer1->open();
        m_form.MediaPlayer1->play();
    }

private:
    struct Picture : Glyph
    {
        explicit Picture(QImage image)
            : image(std::move(image))
        {
        }
        QImage image;
    };

    TForm1& m_form;
};

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    applyPixelSizes(this);
    applyPictures(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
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
    for (QLabel* label : std::initializer_list<QLabel*>{Label1, Label2, Label3, lblscore, Label4, Label5, Label6, Label7, Label8,
                          Label9, Label10, Label11, Label12, Label13})
        setCaption(label, label->text());

    // Glyphs are drawn over the reel window but under the lever and the stars.
    m_reelLayer = new ReelLayer(this);
    m_reelLayer->setGeometry(Image1->geometry());
    m_reelLayer->stackUnder(Image2);

    MediaPlayer1 = new SoundPlayer(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    m_leverSound = new BackgroundSound(this);

    FormCreate();
    m_starFlight = std::make_unique<StarFlight>(std::array<QLabel*, 3>{Image3, Image4, Image5},
                                                MediaPlayer1);
    connectHandlers();

    Edit1->setFocus();
    if (const QScreen* screen = this->screen())
        move(centredTopLeft(screen->virtualGeometry(), frameGeometry().size()));
}

TForm1::~TForm1() = default;

void TForm1::connectHandlers()
{
    connect(Image2, &ClickLabel::clicked, this, [this] { guarded(this, [this] { Image2Click(); }); });
    connect(Image1, &ClickLabel::clicked, this,
            [this](QPoint pos) { guarded(this, [this, pos] { Image1Click(pos); }); });
    connect(Label1, &ClickLabel::clicked, this, [this] { guarded(this, [this] { Label1Click(); }); });
    connect(StaticText1, &ClickLabel::clicked, this,
            [this] { guarded(this, [this] { StaticText1Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(this, [this] { Button1Click(); }); });
    connect(btnudge, &QPushButton::clicked, this, [this] { guarded(this, [this] { btnudgeClick(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(this, [this] { Button2Click(); }); });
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
    // Closing during a pull ends the spin at its next frame; the window goes now.
    if (m_pulling)
        m_closeRequested = true;
    QWidget::closeEvent(event);
}

void TForm1::showScores(const QList<LabelUpdate>& updates)
{
    for (const LabelUpdate& update : updates) {
        QLabel* label = nullptr;
        switch (update.label) {
        case ScoreLabel::Label13: label = Label13; break;
        case ScoreLabel::Label11: label = Label11; break;
        case ScoreLabel::Label9: label = Label9; break;
        case ScoreLabel::Label7: label = Label7; break;
        case ScoreLabel::lblscore: label = lblscore; break;
        }
        setCaption(label, QString::number(update.value));
        label->repaint();
    }
}

void TForm1::showLeverFrame(const QString& fileName)
{
    Image2->setPixmap(QPixmap::fromImage(loadBitmap(fileName)));
    Image2->repaint();
}

void TForm1::Button1Click()
{
    SpinView view(*this);
    runSpin(m_state, view);
}

void TForm1::Image2Click()
{
    // Nothing else happens while the lever and the spin run: input waits
    // until the end, and the star flight stands still.
    TimerHold hold(Timer1);
    m_pulling = true;
    struct PullEnd
    {
        bool& pulling;
        ~PullEnd() { pulling = false; }
    } pullEnd{m_pulling};

    m_leverSound->playIfPresent(leverSoundFile);
    for (const char* frame : {"arm2.bmp", "arm3.bmp", "arm4.bmp"}) {
        showLeverFrame(QString::fromLatin1(frame));
        FramePacer::pause(70ms);
    }
    showLeverFrame(QStringLiteral("arm1.bmp"));

    m_state.nudge = false;
    for (QLabel* label : std::initializer_list<QLabel*>{lblscore, Label9, Label7, Label11, Label13})
        setCaption(label, QString());
    Label13->repaint();

    RichEdit1->show();
    Button1Click();
    RichEdit1->hide();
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
