#include "screenfit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "errorbox.h"
#include "firstwindow.h"
#include "layoutscale.h"
#include "placement.h"
#include "windowborder.h"

namespace zembrel {

ScreenFit::ScreenFit(QWidget& window, LayoutScale& layout, QWidget& statusStrip, Show show)
    : QObject(&window), m_window(window), m_layout(layout), m_statusStrip(statusStrip),
      m_show(std::move(show))
{
    m_window.installEventFilter(this);
    m_border = std::make_unique<WindowBorder>(m_window);
}

ScreenFit::~ScreenFit() = default;

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (QWindow* handle = m_window.windowHandle()) {
            connect(handle, &QWindow::screenChanged, this, &ScreenFit::followScreen,
                    Qt::UniqueConnection);
            followScreen(handle->screen());
        }
        break;
    case QEvent::Move:
        // Before its first showing the window has no frame, so it was fitted
        // and centred by its client area. A window manager frames it as it
        // maps it and reports the frame with the move that follows: the
        // window is fitted again beside its frame, and the frame is centred
        // then, once. Later moves are the user's.
        if (m_window.frameGeometry().size() - m_window.size() != m_fittedFrameExtra)
            refit();
        if (!m_centredByFrame && m_window.frameGeometry().size() != m_window.size()) {
            m_centredByFrame = true;
            centreOnDesktop();
        }
        break;
    case QEvent::Resize:
        placeStatusStrip();
        break;
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // Since Qt 6.6 the new screen's pixel ratio reaches the window after the
    // screen change, with an event of its own.
    case QEvent::DevicePixelRatioChange:
        refit();
        break;
#endif
    default:
        break;
    }
    return false;
}

void ScreenFit::placeStatusStrip()
{
    // On X11 the window has a minimum size, its layout's, and no maximum:
    // window managers offer maximising only to a window they may resize, so
    // a drag can enlarge it too. Either moves only the status strip: along
    // the bottom edge, across the whole width.
    const int strip = m_layout.layoutGeometry(m_statusStrip).height();
    const QSize end = m_window.size() == m_layout.formSize() ? m_layout.layoutFormSize()
                                                             : m_layout.toLayout(m_window.size());
    m_layout.setGeometry(m_statusStrip, QRect(0, end.height() - strip, end.width(), strip));
}

void ScreenFit::followScreen(QScreen* screen)
{
    disconnect(m_screenWatch);
    if (screen)
        m_screenWatch =
            connect(screen, &QScreen::availableGeometryChanged, this, [this] { refit(); });
    refit();
}

void ScreenFit::refit()
{
    // Pictures for another pixel ratio come from the asset folder; one that
    // cannot be read is reported in the error box.
    guarded(&m_window, [this] { fit(); });
}

void ScreenFit::centreOnDesktop()
{
    if (const QScreen* screen = m_window.screen())
        m_window.move(centredTopLeft(screen->virtualGeometry(), m_window.frameGeometry().size()));
}

void ScreenFit::fit()
{
    const QScreen* screen = m_window.screen();
    if (!screen || m_window.isMaximized() || m_window.isFullScreen())
        return;
    m_fittedFrameExtra = m_window.frameGeometry().size() - m_window.size();
    const qreal scale =
        fitScale(m_layout.layoutFormSize(), m_fittedFrameExtra, screen->availableGeometry().size());
    const bool rescaled = scale != m_layout.scale();
    m_show(scale, m_window.devicePixelRatioF());
    const QSize size = m_layout.formSize();
    m_window.setMinimumSize(size);
    // In the page the window stays centred, whether or not its scale changed.
    const bool centred = !m_window.isVisible() || windowKeptCentred();
    if (m_window.isVisible() && !rescaled && !centred)
        return;
    m_window.resize(size);
    if (centred) {
        centreOnDesktop();
        return;
    }
    // Refitted for the screen it was taken to, the window stays there:
    // centred on the whole desktop it could land on another monitor, be
    // refitted for that one and never stay where the user put it.
    const QRect outer(m_window.frameGeometry().topLeft(), size + m_fittedFrameExtra);
    m_window.move(keptInside(screen->availableGeometry(), outer));
}

} // namespace zembrel
