#include "tfrmabout.h"

#include <QKeyEvent>
#include <QScreen>

#include "assetcatalogue.h"
#include "pictureloader.h"
#include "caption.h"
#include "errorbox.h"
#include "formlook.h"
#include "placement.h"
#include "ui_tfrmabout.h"

using namespace zembrel;

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfrmAbout>())
{
    m_ui->setupUi(this);
    applyFormLook(this, Qt::Dialog);
    fitWidthsToTexts({m_ui->Label1, m_ui->Label2, m_ui->Label3, m_ui->Label4, m_ui->Label5,
                      m_ui->Label6, m_ui->Label7, m_ui->Label8, m_ui->Label9, m_ui->Label10});

    connect(m_ui->Button1, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { Button1Click(); }); });
    m_ui->Button1->setFocus();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::present()
{
    setResult(0);
    show();
    raise();
    activateWindow();
}

void TfrmAbout::setVisible(bool visible)
{
    // The first opening centres the window on the work area of the main
    // window's monitor. Moving it marks the place as chosen, so Qt leaves it
    // where the user last had it on every later opening.
    if (visible && m_ui->Image1->pixmap().isNull()) {
        // The emblem is drawn large, and decoding it is the dearest step of
        // making this window, so it waits for the first opening rather than
        // slowing the program's start. QLabel's own stretching samples
        // without filtering, which turns the outlines ragged at this size.
        const qreal ratio = devicePixelRatioF();
        QPixmap emblem = QPixmap::fromImage(loadPicture(layoutAsset(emblemPicture)))
                             .scaled(m_ui->Image1->size() * ratio, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
        emblem.setDevicePixelRatio(ratio);
        m_ui->Image1->setPixmap(emblem);
    }
    if (visible && !m_placed) {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen* screen = owner ? owner->screen() : this->screen();
        if (screen) {
            // The frame does not exist before the first showing; the main
            // window's frame is the best guess of its size.
            QSize frame;
            if (owner && owner->isVisible())
                frame = owner->frameGeometry().size() - owner->size();
            move(centredTopLeft(screen->availableGeometry(), size() + frame));
        }
        m_placed = true;
    }
    QDialog::setVisible(visible);
}

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    // The window has no cancel button, so Escape does nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAbout::Button1Click()
{
    close();
}
