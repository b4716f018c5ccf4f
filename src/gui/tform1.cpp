#include "tform1.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>

#include "caption.h"
#include "errorbox.h"
#include "placement.h"
#include "reellayer.h"
#include "tfrmabout.h"

using namespace zembrel;

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    QFont windowFont(QStringLiteral("Segoe UI"));
    windowFont.setPixelSize(12);
    setFont(windowFont);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    for (QLabel* label : std::initializer_list<QLabel*>{Label1, Label2, Label3, lblscore, Label4, Label5, Label6, Label7, Label8,
                          Label9, Label10, Label11, Label12, Label13})
        setCaption(label, label->text());

    // Glyphs are drawn over the reel window but under the lever and the stars.
    m_reelLayer = new ReelLayer(this);
    m_reelLayer->setGeometry(Image1->geometry());
    m_reelLayer->stackUnder(Image2);

    FormCreate();
    connectHandlers();

    frmAbout = new TfrmAbout(this);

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

void TForm1::Button1Click() {}

void TForm1::Image2Click() {}

void TForm1::Timer1Timer() {}

void TForm1::Image1Click(QPoint clientPos)
{
    Q_UNUSED(clientPos);
}

void TForm1::StaticText1Click() {}

void TForm1::btnudgeClick() {}

void TForm1::Button2Click()
{
    frmAbout->exec();
}

void TForm1::Label1Click() {}
