#pragma once

#include <memory>

#include <QDialog>

namespace Ui {
class TfrmAbout;
}

// The About window: what the program is and how its extras work. Created once,
// hidden, and shown modally from the main window's Help button; closing only
// hides it, so every opening shows the same window where it was last left.
class TfrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    // Shows the window modal over its parent, but without an event loop of
    // its own: it returns at once, and the main window takes no input until
    // the About window closes.
    void present();
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Button1Click();

    std::unique_ptr<Ui::TfrmAbout> m_ui;
    bool m_placed = false; // false until the first opening has centred the window
};
