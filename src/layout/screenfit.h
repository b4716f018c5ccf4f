#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QSize>

class QScreen;
class QWidget;

namespace zembrel {

class LayoutScale;
class WindowBorder;

// Fits the main window to the screen it is on, under whatever window manager
// frames it. The window is shown at the largest scale at which it and its
// frame fit the screen's available area; it opens centred on the whole
// desktop and, taken to another screen, is refitted there and kept on it. It
// may be maximised: the status strip then runs along the new bottom edge.
//
// It watches the window's own events (show, move, resize, a new pixel ratio)
// and its screen's; each refit asks the window to show itself at the new scale
// and pixel ratio, which may load pictures and so fail: that error goes to the
// error box.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    using Show = std::function<void(qreal scale, qreal pixelRatio)>;

    ScreenFit(QWidget& window, LayoutScale& layout, QWidget& statusStrip, Show show);
    ~ScreenFit() override;

    // Fits the window now; throws what showing it throws.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refit();
    void followScreen(QScreen* screen);
    void centreOnDesktop();
    void placeStatusStrip();

    QWidget& m_window;
    LayoutScale& m_layout;
    QWidget& m_statusStrip;
    Show m_show;
    QSize m_fittedFrameExtra;
    QMetaObject::Connection m_screenWatch;
    bool m_centredByFrame = false;
    std::unique_ptr<WindowBorder> m_border;
};

} // namespace zembrel
