#include <QTest>

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include "assetcatalogue.h"
#include "fonts.h"
#include "layouttable.h"
#include "tform1.h"
#include "tfrmabout.h"

// The About window's layout as the design gives it, written out here on its
// own so that the test does not restate the .ui it checks.
struct AboutRow
{
    const char* name;
    const char* className;
    QRect geometry;
    const char* text; // nullptr where the text is ours to write, or for the picture
    const char* family;
    int fontPixels;
    Qt::Alignment alignment;
    bool sizesToText;
};

// clang-format off
static const AboutRow aboutTable[] = {
    {"Label1", "QLabel", {43, 128, 425, 21}, "Nudge is earned through a good password strength score",
     "Tahoma", 17, Qt::AlignHCenter, true},
    {"Label2", "QLabel", {118, 216, 273, 21}, "Swapping reels is available anytime, ", "Tahoma", 17,
     Qt::AlignHCenter, true},
    {"Label3", "QLabel", {83, 235, 344, 21}, "simply left click the Source & Destination reels",
     "Tahoma", 17, Qt::AlignHCenter, true},
    {"Label4", "QLabel", {67, 155, 376, 15},
     "When the Nudge button appears you can click it to activate the nudge, ", "Segoe UI", 12,
     Qt::AlignLeft, true},
    {"Label5", "QLabel", {51, 171, 402, 15},
     "then click what you want Nudging off the reel, a random value will replace it", "Segoe UI",
     12, Qt::AlignLeft, true},
    {"Label6", "QLabel", {43, 288, 434, 23},
     "Once a password has been generated you can copy it to ", "Segoe UI", 17, Qt::AlignLeft, true},
    {"Label7", "QLabel", {99, 309, 316, 23}, "the clipboard by clicking on the password", "Segoe UI",
     17, Qt::AlignHCenter, true},
    {"Label8", "QLabel", {176, 24, 168, 62}, "Zembrel", "Segoe UI", 47, Qt::AlignLeft, true},
    {"Label9", "QLabel", {150, 80, 215, 17}, nullptr, "Segoe UI", 13, Qt::AlignLeft, false},
    {"Image1", "QLabel", {8, 8, 105, 105}, nullptr, nullptr, 0, {}, false},
    {"Label10", "QLabel", {99, 384, 309, 15}, nullptr, "Segoe UI", 12, Qt::AlignLeft, false},
    {"Button1", "QPushButton", {217, 416, 75, 25}, "Close", "Segoe UI", 17, {}, false},
};
// clang-format on

class TestTfrmAbout : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;

    TfrmAbout* about() const
    {
        TfrmAbout* window = m_form->aboutWindow();
        const auto found = m_form->findChildren<TfrmAbout*>();
        if (found.size() != 1 || found.first() != window)
            qFatal("expected one About window, found %d", int(found.size()));
        return window;
    }

    template <typename T = QWidget> T* element(const char* name) const
    {
        T* found = about()->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no element %s", name);
        return found;
    }

    // The offscreen platform activates no window by itself; a window manager
    // activates a newly shown modal window. Whether it became active in time.
    [[nodiscard]] static bool activate(QWidget* window)
    {
        window->activateWindow();
        return QTest::qWaitFor([window] { return window->isActiveWindow(); });
    }

    // Counts the focus-outs a widget receives while it lives.
    struct FocusLosses : QObject
    {
        explicit FocusLosses(QWidget* watched) { watched->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                ++count;
            return false;
        }
        int count = 0;
    };

    // Presses Help as a user would, through the main window's surface, runs
    // the check while the About window is open, then closes the window unless
    // the check already did. The press returns at once: the modal window
    // runs in the program's one event loop. False when the window did not
    // open, the check failed or the window stayed open, so that the test
    // (QVERIFY(whileOpen(...))) ends there.
    [[nodiscard]] bool whileOpen(const std::function<void()>& check)
    {
        auto help = m_form->findChild<QPushButton*>(QStringLiteral("Button2"));
        QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, help->geometry().center());
        if (!about()->isVisible()) {
            qWarning("Help did not open the About window");
            return false;
        }
        check();
        if (about()->isVisible())
            about()->close();
        if (about()->isVisible()) {
            qWarning("the About window did not close");
            return false;
        }
        return !QTest::currentTestFailed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Zembrel"));
        zembrel::installFonts();
    }

    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    void madeHiddenWhenFirstNeeded()
    {
        // Nothing of it shows at start, so making it waits for Help.
        QVERIFY(m_form->findChildren<TfrmAbout*>().isEmpty());
        QCOMPARE(about()->objectName(), QStringLiteral("frmAbout"));
        QVERIFY(about()->isWindow());
        QVERIFY(about()->isHidden());
    }

    void windowSettings()
    {
        QCOMPARE(about()->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about()->size(), QSize(510, 466));
        QVERIFY(about()->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(about()->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(about()->windowFlags() & Qt::WindowSystemMenuHint);
        QCOMPARE(about()->font().family(), QStringLiteral("Segoe UI"));
        QCOMPARE(about()->font().pixelSize(), 12);
        QCOMPARE(about()->backgroundRole(), QPalette::Button);
    }

    void resizingMovesNothing()
    {
        const QRect close = element("Button1")->geometry();
        const QRect heading = element("Label8")->geometry();
        about()->resize(720, 600);
        QCOMPARE(about()->size(), QSize(720, 600));
        QCOMPARE(element("Button1")->geometry(), close);
        QCOMPARE(element("Label8")->geometry(), heading);
    }

    void layout_data() { addLayoutRows(aboutTable); }

    void layout()
    {
        QFETCH(int, row);
        const AboutRow& expected = aboutTable[row];
        QWidget* widget = element(expected.name);
        widget->ensurePolished();

        QCOMPARE(widget->metaObject()->className(), expected.className);
        if (!expected.sizesToText && !expected.text && expected.fontPixels) {
            // Our own texts: they need only stay inside the window.
            QCOMPARE(widget->pos(), expected.geometry.topLeft());
            QCOMPARE(widget->height(), expected.geometry.height());
            QVERIFY(widget->geometry().right() < 510);
        } else {
            QVERIFY(placedAt(widget, expected.geometry, expected.sizesToText));
        }

        if (auto label = qobject_cast<QLabel*>(widget); label && expected.fontPixels) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, expected.alignment);
            if (expected.text)
                QCOMPARE(label->text(), QString::fromUtf8(expected.text));
            else
                QVERIFY(!label->text().trimmed().isEmpty());
        } else if (auto button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), QString::fromUtf8(expected.text));
        }
        if (expected.fontPixels) {
            QCOMPARE(widget->font().family(), QString::fromLatin1(expected.family));
            QCOMPARE(widget->font().pixelSize(), expected.fontPixels);
            QVERIFY(!widget->font().bold());
        }
    }

    void ampersandIsShownNotTakenAsAMnemonic()
    {
        auto label = element<QLabel>("Label3");
        QVERIFY(!label->buddy());
        QCOMPARE(label->text().count(QLatin1Char('&')), 1);
    }

    void emblemIsShrunkSmoothly()
    {
        auto image = element<QLabel>("Image1");
        QVERIFY2(image->pixmap().isNull(), "the emblem is decoded before the window is opened");
        about()->show();
        QVERIFY(!image->hasScaledContents());
        const QImage shown = image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(105, 105));

        // Each shown pixel should be close to the average of the picture's
        // pixels it stands for; picking one pixel per cell is far off at
        // every outline.
        const QImage source = QImage(zembrel::layoutResource(zembrel::emblemPicture))
                                  .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(source.size(), QSize(2300, 2300));
        std::vector<std::array<double, 4>> sums(105 * 105);
        for (int y = 0; y < source.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                auto& cell = sums[(y * 105 / 2300) * 105 + x * 105 / 2300];
                cell[0] += qRed(line[x]);
                cell[1] += qGreen(line[x]);
                cell[2] += qBlue(line[x]);
                cell[3] += 1;
            }
        }
        int worst = 0;
        for (int y = 0; y < 105; ++y) {
            for (int x = 0; x < 105; ++x) {
                const auto& cell = sums[y * 105 + x];
                const QRgb pixel = shown.pixel(x, y);
                worst = std::max({worst, int(std::abs(qRed(pixel) - cell[0] / cell[3])),
                                  int(std::abs(qGreen(pixel) - cell[1] / cell[3])),
                                  int(std::abs(qBlue(pixel) - cell[2] / cell[3]))});
            }
        }
        QVERIFY2(worst <= 48, qPrintable(QStringLiteral("worst difference %1").arg(worst)));
    }

    void helpShowsItModallyWithFocusOnClose()
    {
        QSignalSpy helpClicks(m_form->findChild<QPushButton*>(QStringLiteral("Button2")),
                              &QPushButton::clicked);
        QVERIFY(whileOpen([&] {
            QVERIFY(about()->isVisible());
            QCOMPARE(QApplication::activeModalWidget(), about());
            QCOMPARE(about()->windowModality(), Qt::ApplicationModal);
            QCOMPARE(about()->focusWidget(), element("Button1"));
            QVERIFY(activate(about()));
            // On a real window system the focus follows the activation a little later.
            QTRY_COMPARE(QApplication::focusWidget(), element("Button1"));

            // The main window takes no input: Help pressed again does nothing.
            auto help = m_form->findChild<QPushButton*>(QStringLiteral("Button2"));
            QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {},
                              help->geometry().center());
            QVERIFY(about()->isVisible());
        }));
        QCOMPARE(helpClicks.count(), 1);
    }

    void closeEndsTheShowingAsCancelled()
    {
        QVERIFY(whileOpen([&] {
            about()->setResult(QDialog::Accepted);
            QTest::mouseClick(element("Button1"), Qt::LeftButton);
            QVERIFY(!about()->isVisible());
        }));
        QCOMPARE(about()->result(), int(QDialog::Rejected));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape does nothing") << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter closes") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter closes") << int(Qt::Key_Enter) << true;
        QTest::newRow("Space closes") << int(Qt::Key_Space) << true;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        QVERIFY(whileOpen([&] {
            auto* button = element("Button1");
            FocusLosses losses(button);
            // Space clicks on its release only while the button still has
            // the focus. Under Wine the window manager can take the focus
            // away and give it back as the activation settles; a key click
            // that straddled such a loss says nothing of the window, so it
            // is pressed again, up to five times.
            for (int attempt = 0; attempt < 5; ++attempt) {
                QVERIFY(activate(about()));
                QTRY_COMPARE(QApplication::focusWidget(), button);
                losses.count = 0;
                QTest::keyClick(about()->windowHandle(), Qt::Key(key));
                if (!closes || losses.count == 0 || !about()->isVisible())
                    break;
                qWarning("the focus left the button during the key click; pressing again");
            }
            QCOMPARE(about()->isVisible(), !closes);
        }));
    }

    // The About window keeps the keyboard when the main window behind it is
    // activated, and the main window has it again, at Help, once About closes.
    void keyboardStaysWithItAndComesBackWhenItCloses()
    {
        auto* help = m_form->findChild<QPushButton*>(QStringLiteral("Button2"));
        QVERIFY(whileOpen([&] {
            QVERIFY(activate(about()));
            m_form->activateWindow(); // a click behind the About window
            QTRY_VERIFY(about()->isActiveWindow());
            QTRY_COMPARE(QApplication::focusWidget(), element("Button1"));
            QTest::keyClick(about()->windowHandle(), Qt::Key_Return);
            QVERIFY(!about()->isVisible());
        }));
        QTRY_VERIFY(m_form->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), help);
        // So Space on Help opens it again.
        QTest::keyClick(m_form->windowHandle(), Qt::Key_Space);
        QTRY_VERIFY(about()->isVisible());
    }

    void firstOpeningIsCentredOnTheWorkArea()
    {
        // With two screens side by side (a registration of its own), the main
        // window is taken to the second, where the About window would not
        // open of itself.
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() > 1) {
            m_form->move(screens[1]->availableGeometry().topLeft() + QPoint(40, 30));
            QTRY_COMPARE(m_form->screen(), screens[1]);
        }
        QPoint shownAt;
        QVERIFY(whileOpen([&] { shownAt = about()->frameGeometry().topLeft(); }));
        const QRect work = m_form->screen()->availableGeometry();
        QRect expected(QPoint(), about()->frameGeometry().size());
        expected.moveCenter(work.center());
        QVERIFY2((shownAt - expected.topLeft()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("shown at %1,%2").arg(shownAt.x()).arg(shownAt.y())));
    }

    void reopeningShowsTheSameWindowWhereItWasLeft_data()
    {
        QTest::addColumn<QPoint>("movedBy");
        QTest::newRow("left where it opened") << QPoint();
        QTest::newRow("moved by the user") << QPoint(35, 25);
    }

    void reopeningShowsTheSameWindowWhereItWasLeft()
    {
        QFETCH(QPoint, movedBy);
        TfrmAbout* first = about();
        QPoint leftAt;
        QVERIFY(whileOpen([&] {
            if (!movedBy.isNull())
                about()->move(about()->pos() + movedBy);
            leftAt = about()->pos();
            QTest::mouseClick(element("Button1"), Qt::LeftButton);
        }));
        // Left to itself, a dialog would centre again on its moved owner.
        m_form->move(m_form->pos() + QPoint(60, 40));
        QVERIFY(whileOpen([&] {
            QCOMPARE(about(), first);
            QCOMPARE(about()->pos(), leftAt);
            QCOMPARE(element<QLabel>("Label8")->text(), QStringLiteral("Zembrel"));
            QCOMPARE(about()->focusWidget(), element("Button1"));
        }));
    }
};

QTEST_MAIN(TestTfrmAbout)
#include "tst_tfrmabout.moc"
