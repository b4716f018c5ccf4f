#pragma once

#include <memory>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "accessibility.h"
#include "assetfixture.h"
#include "errorbox.h"
#include "layoutscale.h"
#include "manualclock.h"
#include "tform1.h"

// What the system says of a file that is not there, as the program passes it
// on: Windows words it itself, and Qt hands that on.
inline QString missingFileReason()
{
#ifdef Q_OS_WIN
    QFile missing(QStringLiteral("there is no such file"));
    return missing.open(QIODevice::ReadOnly) ? QString() : missing.errorString();
#else
    return QStringLiteral("No such file or directory");
#endif
}

// What the window tests share: a main window over a private copy of the asset
// folder, on a clock the test moves on, and the error box's texts collected
// instead of shown. A test class inherits it beside QObject and calls
// QVERIFY(setUpFixture()) from its initTestCase().
//
// A step that can fail returns whether it held, saying why it did not in a
// warning; the test checks it (QVERIFY(pull(...))), so a failed step ends
// the test where it failed instead of letting it go on.
class WindowFixture
{
protected:
    // Installed, assistive technology meets the window as it does in the
    // program, through the window's input gate.
    enum class Accessibility
    {
        Off,
        Installed
    };

    [[nodiscard]] bool setUpFixture(Accessibility accessibility = Accessibility::Off)
    {
        QApplication::setApplicationName(QStringLiteral("Zembrel"));
        zembrel::setErrorBoxSinkForTests([this](const QString& text) { m_errors.append(text); });
        if (accessibility == Accessibility::Installed)
            zembrel::installAccessibility();
        m_assets = std::make_unique<AssetFixture>();
        return m_assets->isValid();
    }

    // A fresh window, shown, with no errors seen yet.
    void openWindow()
    {
        m_errors.clear();
        m_form = std::make_unique<TForm1>(m_clock);
        m_form->show();
    }

    void closeWindow()
    {
        m_form.reset();
        m_assets->restore();
    }

    template <typename T = QWidget> T* element(const char* name) const
    {
        return m_form->findChild<T*>(QLatin1String(name));
    }
    QString text(const char* name) const { return element<QLabel>(name)->text(); }
    const zembrel::GameState& state() const { return m_form->gameState(); }

    [[nodiscard]] bool pull(const QString& prePassword)
    {
        element<QLineEdit>("Edit1")->setText(prePassword);
        QTest::mouseClick(element("Image2"), Qt::LeftButton);
        return finishPull();
    }

    // A pull a fifth of a second in, with time to act during it; false when
    // the lever started none, or it was over by then.
    [[nodiscard]] bool startPull(const QString& prePassword)
    {
        element<QLineEdit>("Edit1")->setText(prePassword);
        QTest::mouseClick(element("Image2"), Qt::LeftButton);
        if (!m_form->isPulling()) {
            qWarning("the lever started no pull");
            return false;
        }
        m_clock.advance(std::chrono::milliseconds(200));
        if (!m_form->isPulling()) {
            qWarning("the pull was over within a fifth of a second");
            return false;
        }
        return true;
    }

    // Lets the pull under way, if any, play to its end.
    [[nodiscard]] bool finishPull()
    {
        while (m_form->isPulling()) {
            if (!m_clock.advanceToNextAlarm()) {
                qWarning("the pull is under way but waits for no alarm");
                return false;
            }
        }
        return true;
    }

    // A click on the reel window at client x of the layout, low on the drum.
    void clickAt(int clientX)
    {
        QWidget* image1 = element("Image1");
        const QPoint shown = m_form->layoutScale().scaled(QPoint(clientX, 300));
        QTest::mouseClick(image1, Qt::LeftButton, {}, image1->mapFrom(m_form.get(), shown));
    }
    void clickReel(int reel) { clickAt(state().spreel[reel].x + zembrel::reelPitch / 2); }

    ManualClock m_clock;
    std::unique_ptr<AssetFixture> m_assets;
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
};
