#include <QTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextEdit>
#include <QAccessible>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QUrl>

#include "assetcatalogue.h"
#include "error.h"
#include "bitmaploader.h"
#include "accessibility.h"
#include "clicklabel.h"
#include "errorbox.h"
#include "inputgate.h"
#include "reellayer.h"
#include "soundplayer.h"
#include "tform1.h"
#include "tfrmabout.h"
#include "windowfixture.h"

using namespace zembrel;

namespace {

// Where the window is shut to input: a pull plays, or a modal window is open.
enum class Shut
{
    Pull,
    About,
    ErrorBox
};

// One way input comes to the main window.
enum class Route
{
    MouseLever,
    MouseReel,
    MouseHelp,
    MousePassword,
    MouseWebSite,
    KeysIntoField,
    SpaceOnHelp,
    ActionLever,
    ActionReel,
    ActionHelp,
    ActionCopy,
    ActionWebSite,
    InsertIntoField,
    ValueOfField,
    LateHelpClick,
    LeverClickWithoutMouse
};

// Stands in for the browser: the addresses the desktop was asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder()
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~UrlRecorder() override
    {
        for (const char* scheme : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

} // namespace

Q_DECLARE_METATYPE(Shut)
Q_DECLARE_METATYPE(Route)

// Lever pulls and spins in the real window, against a copy of the asset folder,
// with frames shown at full speed.
class TestSpin : public QObject, private WindowFixture
{
    Q_OBJECT

    QList<QColor> codeColours() const
    {
        QList<QColor> colours;
        const QTextDocument* document = element<QTextEdit>("RichEdit1")->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (!block.text().isEmpty())
                colours.append(block.begin().fragment().charFormat().foreground().color());
        }
        return colours;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpFixture());
        // As the program does: assistive technology meets the window's gate.
        installAccessibility();
    }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void finalPassword_data()
    {
        QTest::addColumn<QString>("prePassword");
        QTest::newRow("empty: ten random reels") << "";
        QTest::newRow("three characters, then random") << "abc";
        QTest::newRow("ten characters, nothing random") << "Zq!0 d~é&x";
    }

    void finalPassword()
    {
        QFETCH(QString, prePassword);
        QVERIFY(pull(prePassword));
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));

        const QString password = text("Label1");
        QCOMPARE(password.size(), 10);
        QVERIFY(password.startsWith(prePassword));
        for (qsizetype i = prePassword.size(); i < 10; ++i)
            QVERIFY2(Passchars.find(password[i].toLatin1()) != std::string_view::npos &&
                         password[i].unicode() < 127,
                     "a random reel drew outside the set");
        QCOMPARE(state().spreel.text(), password);

        // Every reel shows its character's glyph.
        for (int i = 1; i <= reelCount; ++i)
            QCOMPARE(m_form->reelLayer()->reelPicture(i),
                     loadBitmap(glyphFileName(password[i - 1].unicode())));
        // After the pull: the pane hidden and empty, the lever at rest, the verdict shown.
        QVERIFY(element("RichEdit1")->isHidden());
        QVERIFY(element<QTextEdit>("RichEdit1")->document()->isEmpty());
        QCOMPARE(element<QLabel>("Image2")->pixmap().toImage(),
                 loadBitmap(QStringLiteral("arm1.bmp")));
        QVERIFY(text("Label3") == "Dictionary Found" || text("Label3") == "Dictionary Bonus");
        QCOMPARE(text("lblscore"), QString::number(state().Score));
        // A random "7" starts the stars, whose sound takes over the player.
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(),
                 state().luckyseven ? QStringLiteral("Lucky_seven.wav")
                                    : QStringLiteral("180153351-slot-machine-spin-loop-01.wav"));
        QCOMPARE(state().swapone, 0);
        QCOMPARE(state().swaptwo, 0);
    }

    void luckySeven_data()
    {
        QTest::addColumn<QString>("prePassword");
        QTest::addColumn<int>("luckyseven");
        QTest::newRow("several sevens: the highest reel") << "7a7b7c7d7e" << 9;
        QTest::newRow("the last reel") << "abcdefghi7" << 10;
        QTest::newRow("no seven") << "abcdefghij" << 0;
    }

    void luckySeven()
    {
        QFETCH(QString, prePassword);
        QFETCH(int, luckyseven);
        QVERIFY(pull(prePassword));
        QCOMPARE(state().luckyseven, luckyseven);
    }

    void nudgeShownAboveSevenHundredAndNeverHiddenBySpins()
    {
        // "!!!!!!0000" scores 600 and is no common password: 700 with the
        // bonus, which is not above 700.
        QVERIFY(pull(QStringLiteral("!!!!!!0000")));
        QCOMPARE(text("Label3"), QStringLiteral("Dictionary Bonus"));
        QCOMPARE(state().Score, 700);
        QVERIFY(element("btnudge")->isHidden());

        QVERIFY(pull(QStringLiteral("1234567891")));
        QVERIFY(state().Score > 700);
        QVERIFY(!element("btnudge")->isHidden());

        QVERIFY(pull(QStringLiteral("abcdefghij")));
        QVERIFY(state().Score <= 700);
        QVERIFY(!element("btnudge")->isHidden());
    }

    void absentClassesLeaveTheirLabelsEmpty()
    {
        QVERIFY(pull(QStringLiteral("1!A1!A1!A1")));
        QCOMPARE(text("Label7"), QStringLiteral(""));
        QVERIFY(!text("Label9").isEmpty());

        QVERIFY(pull(QStringLiteral("abcdefghij")));
        QCOMPARE(text("Label7"), QStringLiteral("550"));
        for (const char* absent : {"Label9", "Label11", "Label13"})
            QCOMPARE(text(absent), QString());
    }

    void pullDisarmsTheNudge()
    {
        QVERIFY(pull(QStringLiteral("1234567891")));
        QTest::mouseClick(element("btnudge"), Qt::LeftButton);
        QVERIFY(state().nudge);
        QVERIFY(pull(QStringLiteral("abc")));
        QVERIFY(!state().nudge);
        QVERIFY(!element("btnudge")->isHidden());
    }

    void withoutTheLeverSoundThePullIsSilent()
    {
        QVERIFY(m_assets->remove(QStringLiteral("180153334-slot-machine-pull-lever.wav")));
        QVERIFY(pull(QStringLiteral("abc")));
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(text("Label1").left(3), QStringLiteral("abc"));
    }

    void missingSpinSoundStopsBeforeTheVerdict()
    {
        QVERIFY(pull(QStringLiteral("abc")));
        const QString before = text("Label3");
        QVERIFY(m_assets->remove(QStringLiteral("180153351-slot-machine-spin-loop-01.wav")));
        QVERIFY(pull(QStringLiteral("xyz")));

        QCOMPARE(
            m_errors,
            QStringList{errorBoxText(
                QStringLiteral("Cannot open file \"180153351-slot-machine-spin-loop-01.wav\". ") +
                missingFileReason())});
        QCOMPARE(state().Score, 0);
        QCOMPARE(text("Label1"), QString());
        QCOMPARE(text("Label3"), before);
        QCOMPARE(state().spreel[1].value, int('a')); // the reels keep the last spin's characters
        QVERIFY(!element("RichEdit1")->isHidden());  // the pull did not finish
    }

    void missingSpinFrameStopsBeforeTheVerdict()
    {
        QVERIFY(m_assets->remove(QStringLiteral("spinreel3.bmp")));
        QVERIFY(pull(QStringLiteral("abc")));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].startsWith(QStringLiteral("Cannot open file \"spinreel3.bmp\"")));
        QCOMPARE(text("Label3"), QStringLiteral("Dictionary"));
        QCOMPARE(element<SoundPlayer>("MediaPlayer1")->openedFile(),
                 QStringLiteral("180153351-slot-machine-spin-loop-01.wav"));
        for (int i = 1; i <= reelCount; ++i)
            QCOMPARE(state().spreel[i].value, 0);
    }

    void missingGlyphStopsAtItsReel()
    {
        QVERIFY(m_assets->remove(QStringLiteral("font/99.bmp"))); // "c"
        QVERIFY(pull(QStringLiteral("a7c")));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].startsWith(QStringLiteral("Cannot open file \"") + glyphFileName('c') +
                                       u'"'));

        // Reels 1 and 2 complete, reel 3 placed but not drawn; nothing after it.
        QCOMPARE(text("Label1"), QStringLiteral("a7c"));
        QCOMPARE(state().spreel[3].value, int('c'));
        QCOMPARE(state().spreel[4].value, 0);
        QCOMPARE(state().luckyseven, 2);
        QCOMPARE(text("Label3"), QStringLiteral("Dictionary Bonus"));
        QCOMPARE(text("lblscore"), QString());
        QVERIFY(element("btnudge")->isHidden());
        // Two pairs of code lines, purple then green, left in the shown pane.
        QVERIFY(!element("RichEdit1")->isHidden());
        QCOMPARE(codeColours(), (QList<QColor>{QColor(128, 0, 128), QColor(128, 0, 128),
                                               QColor(0, 128, 0), QColor(0, 128, 0)}));
        QCOMPARE(state().randcolor, false);
    }

    // A glyph cut short is named in the error box as a missing one is, and
    // the spin stops at its reel: nothing of it is drawn.
    void glyphCutShortStopsAtItsReel_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("cut in its first row") << qsizetype(100);
        QTest::newRow("cut halfway") << qsizetype(20000);
        QTest::newRow("one byte short") << qsizetype(-1);
    }

    void glyphCutShortStopsAtItsReel()
    {
        QFETCH(qsizetype, length);
        const QString glyph = glyphFileName('h');
        QFile generated(QDir(QStringLiteral(ZEMBREL_ASSET_DIR)).filePath(glyph));
        QVERIFY(generated.open(QIODevice::ReadOnly));
        const QByteArray whole = generated.readAll();
        QVERIFY(m_assets->damage(glyph, length < 0 ? whole.chopped(-length) : whole.left(length)));
        QVERIFY(pull(QStringLiteral("ah")));

        QCOMPARE(m_errors,
                 QStringList{errorBoxText(
                     QStringLiteral("Bitmap image is not valid: \"%1\" (its pixel data is "
                                    "damaged or cut short)")
                         .arg(glyph))});
        QCOMPARE(text("Label1"), QStringLiteral("ah"));
        QCOMPARE(state().spreel[2].value, int('h'));
        QCOMPARE(state().spreel[3].value, 0);
        QVERIFY(!element("RichEdit1")->isHidden()); // the pull did not finish
    }

    // The pane has no scroll bars; it keeps the latest pair of lines in sight,
    // each on one line. A spin stopped by a missing glyph leaves the pane shown.
    void codePaneShowsTheLatestLinesWithoutScrollBars_data()
    {
        QTest::addColumn<int>("reels"); // reels complete before the stop
        QTest::newRow("one pair: nothing to scroll") << 1;
        QTest::newRow("five pairs: more than the pane holds") << 5;
        QTest::newRow("nine pairs, the longest line among them") << 9;
    }

    void codePaneShowsTheLatestLinesWithoutScrollBars()
    {
        QFETCH(int, reels);
        const QString prePassword = QStringLiteral("abcdefghij");
        QVERIFY(m_assets->remove(QStringLiteral("font/%1.bmp").arg(prePassword[reels].unicode())));
        QVERIFY(pull(prePassword));
        QCOMPARE(m_errors.size(), 1);

        auto pane = element<QTextEdit>("RichEdit1");
        QVERIFY(pane->isVisible());
        QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(pane->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(!pane->verticalScrollBar()->isVisible());
        QCOMPARE(pane->viewport()->width(), pane->width() - 2 * pane->frameWidth());

        const QTextDocument* document = pane->document();
        QCOMPARE(document->blockCount(), 2 * reels);
        const QRect shown(
            QPoint(pane->horizontalScrollBar()->value(), pane->verticalScrollBar()->value()),
            pane->viewport()->size());
        for (QTextBlock block = document->lastBlock().previous(); block.isValid();
             block = block.next()) {
            const QTextLayout* layout = block.layout();
            QCOMPARE(layout->lineCount(), 1);
            const QRect line =
                layout->lineAt(0).naturalTextRect().translated(layout->position()).toAlignedRect();
            QVERIFY2(shown.contains(line),
                     qPrintable(block.text() + QStringLiteral(" at y %1 to %2, shown %3 to %4")
                                                   .arg(line.top())
                                                   .arg(line.bottom())
                                                   .arg(shown.top())
                                                   .arg(shown.bottom())));
        }
    }

    void spinStoppedAfterOddReelsStartsTheNextGreen()
    {
        QVERIFY(m_assets->remove(QStringLiteral("font/98.bmp"))); // "b"
        QVERIFY(pull(QStringLiteral("ab")));
        QCOMPARE(state().randcolor, true);
        m_assets->restore();

        // The pane still holds the stopped spin's pair; the next pair is green.
        QVERIFY(m_assets->remove(QStringLiteral("font/120.bmp"))); // "x", on reel 2
        QVERIFY(pull(QStringLiteral("ax")));
        const QList<QColor> colours = codeColours();
        QCOMPARE(colours.size(), 4);
        QCOMPARE(colours[0], QColor(128, 0, 128));
        QCOMPARE(colours[2], QColor(0, 128, 0));
    }

    void missingLeverFrameStopsThePull()
    {
        QVERIFY(pull(QStringLiteral("1234567891")));
        QTest::mouseClick(element("btnudge"), Qt::LeftButton);
        const QString password = text("Label1");
        const QString total = text("lblscore");

        QVERIFY(m_assets->remove(QStringLiteral("arm3.bmp")));
        QVERIFY(pull(QStringLiteral("abc")));
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_errors[0].startsWith(QStringLiteral("Cannot open file \"arm3.bmp\"")));
        QCOMPARE(element<QLabel>("Image2")->pixmap().toImage(),
                 loadBitmap(QStringLiteral("arm2.bmp")));
        QVERIFY(state().nudge);
        QCOMPARE(text("lblscore"), total);
        QCOMPARE(text("Label1"), password);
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

    void closingTheWindowEndsThePullAtOnce()
    {
        QVERIFY(startPull(QStringLiteral("abc")));
        m_form->close();
        QVERIFY(!m_form->isPulling());
        QVERIFY(!m_form->isVisible());
        const QString shown = text("Label1");
        m_clock.advance(std::chrono::seconds(10));
        QVERIFY(m_errors.isEmpty());
        QVERIFY2(text("Label1").size() < 10, "the spin went on after the window closed");
        QCOMPARE(text("Label1"), shown);
    }

private:
    // Every way input comes to the window, for the gate to refuse.
    static void addRoutes(const char* situation, Shut shut)
    {
        const std::pair<const char*, Route> routes[] = {
            {"mouse on the lever", Route::MouseLever},
            {"mouse on reel 1", Route::MouseReel},
            {"mouse on Help", Route::MouseHelp},
            {"mouse on the password", Route::MousePassword},
            {"mouse on the web site", Route::MouseWebSite},
            {"keys typed into the field", Route::KeysIntoField},
            {"Space on Help", Route::SpaceOnHelp},
            {"screen reader: the lever's action", Route::ActionLever},
            {"screen reader: reel 1's action", Route::ActionReel},
            {"screen reader: Help's press", Route::ActionHelp},
            {"screen reader: the password's Copy", Route::ActionCopy},
            {"screen reader: the web site's Open", Route::ActionWebSite},
            {"screen reader: text inserted into the field", Route::InsertIntoField},
            {"screen reader: the field's value set", Route::ValueOfField},
            // What comes by no route of its own, such as a press Qt's own
            // accessibility made on a timer, meets the gate at the handler.
            {"a click of Help that arrives late", Route::LateHelpClick},
            {"a lever click made without the mouse", Route::LeverClickWithoutMouse},
        };
        for (const auto& [name, route] : routes)
            QTest::addRow("%s, %s", situation, name) << shut << route;
    }

    // The element's actions for assistive technology; none at all when it has none.
    QStringList actionsOf(const char* name)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(element(name));
        if (name == QByteArrayLiteral("Image1"))
            iface = iface->child(0);
        QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
        return actions ? actions->actionNames() : QStringList();
    }

    void act(const char* name, const QString& action)
    {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(element(name));
        if (name == QByteArrayLiteral("Image1"))
            iface = iface->child(0);
        // A screen reader may send an action it was not offered.
        iface->actionInterface()->doAction(action);
    }

    void send(Route route)
    {
        const QString press = QAccessibleActionInterface::pressAction();
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(element("Edit1"));
        switch (route) {
        case Route::MouseLever:
            return QTest::mouseClick(element("Image2"), Qt::LeftButton);
        case Route::MouseReel:
            return clickReel(1);
        case Route::MouseHelp:
            return QTest::mouseClick(element("Button2"), Qt::LeftButton);
        case Route::MousePassword:
            return QTest::mouseClick(element("Label1"), Qt::LeftButton);
        case Route::MouseWebSite:
            return QTest::mouseClick(element("StaticText1"), Qt::LeftButton);
        case Route::KeysIntoField:
            return QTest::keyClicks(element("Edit1"), QStringLiteral("xyz"));
        case Route::SpaceOnHelp:
            return QTest::keyClick(element("Button2"), Qt::Key_Space);
        case Route::ActionLever:
            QCOMPARE(actionsOf("Image2"), QStringList());
            return act("Image2", press);
        case Route::ActionReel:
            QCOMPARE(actionsOf("Image1"), QStringList());
            return act("Image1", press);
        case Route::ActionHelp:
            QCOMPARE(actionsOf("Button2"), QStringList());
            return act("Button2", press);
        case Route::ActionCopy:
            QCOMPARE(actionsOf("Label1"), QStringList());
            return act("Label1", QStringLiteral("Copy"));
        case Route::ActionWebSite:
            QCOMPARE(actionsOf("StaticText1"), QStringList());
            return act("StaticText1", QStringLiteral("Open"));
        case Route::InsertIntoField:
            QCOMPARE(actionsOf("Edit1"), QStringList());
            return field->editableTextInterface()->insertText(0, QStringLiteral("xyz"));
        case Route::ValueOfField:
            return field->setText(QAccessible::Value, QStringLiteral("xyz"));
        case Route::LateHelpClick:
            return element<QPushButton>("Button2")->click();
        case Route::LeverClickWithoutMouse:
            return element<ClickLabel>("Image2")->click(QPoint(10, 10));
        }
    }

    // Shuts the gate as the situation does; returns what opens it again.
    std::function<void()> shutGate(Shut shut)
    {
        switch (shut) {
        case Shut::Pull:
            if (!startPull(QStringLiteral("klmnopqrst")))
                return {};
            // Typed before a second pull, were there one, this would be its
            // password.
            element<QLineEdit>("Edit1")->setText(QStringLiteral("uvwxyzuvwx"));
            return [this] { QVERIFY(finishPull()); };
        case Shut::About: {
            TfrmAbout* about = m_form->aboutWindow();
            about->show();
            return [about] { about->close(); };
        }
        case Shut::ErrorBox: {
            // The real box, not the texts the tests collect.
            setErrorBoxSinkForTests({});
            showErrorBox(m_form.get(), QStringLiteral("Something went wrong"));
            QPointer<QWidget> box = QApplication::activeModalWidget();
            setErrorBoxSinkForTests([this](const QString& text) { m_errors.append(text); });
            if (!qobject_cast<QMessageBox*>(box.data()))
                return {};
            return [box] {
                if (box)
                    box->close();
            };
        }
        }
        return {};
    }

    // The latest thing the window told assistive technology.
    QString lastSaid() const
    {
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(m_form.get());
        QAccessibleInterface* said = frame->child(frame->childCount() - 1);
        return said && said->role() == QAccessible::Notification ? said->text(QAccessible::Name)
                                                                 : QString();
    }

    // A click that arrives while the window takes no input counts for nothing,
    // whichever way it comes: judged when it arrives, never kept for later.
    void checkInputIsIgnored()
    {
        QFETCH(Shut, shut);
        QFETCH(Route, route);
        QVERIFY(pull(QStringLiteral("abcdefghij")));
        QCOMPARE(text("Label1"), QStringLiteral("abcdefghij"));
        element<QLineEdit>("Edit1")->setText(QStringLiteral("klmnopqrst"));
        UrlRecorder browser;
        QSignalSpy help(element<QPushButton>("Button2"), &QAbstractButton::clicked);
        const auto aboutShown = [this] {
            const auto* about = m_form->findChild<TfrmAbout*>();
            return about && about->isVisible();
        };

        const std::function<void()> open = shutGate(shut);
        // A helper's failed check ends only the helper.
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(open, "the situation did not come about");
        const QString field = element<QLineEdit>("Edit1")->text();
        const bool aboutBefore = aboutShown();
        const QString passwordBefore = text("Label1");
        const QString saidBefore = lastSaid();

        send(route);
        if (QTest::currentTestFailed())
            return;
        // Right after the input: nothing of it shows.
        // Help's click signal is sent by the late click itself; its handler
        // still does nothing.
        const int helpClicks = route == Route::LateHelpClick ? 1 : 0;
        QCOMPARE(state().swapone, 0);
        QCOMPARE(help.count(), helpClicks);
        QVERIFY2(!element<QPushButton>("Button2")->isDown(), "a click of Help is on its way");
        QCOMPARE(aboutShown(), aboutBefore);
        // A copy, a swap or a chosen reel would be told: nothing is. (The
        // clipboard itself is not looked at: under Wine it is shared with
        // the suites running beside this one.)
        QCOMPARE(lastSaid(), saidBefore);
        QCOMPARE(browser.opened, QList<QUrl>());
        QCOMPARE(element<QLineEdit>("Edit1")->text(), field);
        QCOMPARE(m_form->isPulling(), shut == Shut::Pull);
        if (shut != Shut::Pull)
            QCOMPARE(text("Label1"), passwordBefore);

        open();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(InputGate::of(m_form.get())->isOpen());
        // Once the window takes input again: nothing of it shows either.
        QCoreApplication::processEvents();
        QVERIFY2(!m_form->isPulling(), "the input started a pull");
        QCOMPARE(text("Label1"),
                 shut == Shut::Pull ? QStringLiteral("klmnopqrst") : QStringLiteral("abcdefghij"));
        QCOMPARE(state().swapone, 0);
        QCOMPARE(help.count(), helpClicks);
        QVERIFY2(!aboutShown(), "Help opened the About window");
        QCOMPARE(browser.opened, QList<QUrl>());
        QCOMPARE(element<QLineEdit>("Edit1")->text(), field);
        QCOMPARE(m_errors, QStringList());

        // And it answers again.
        clickReel(1);
        QCOMPARE(state().swapone, 1);
    }

private Q_SLOTS:

    void inputDuringAPullIsIgnored_data()
    {
        QTest::addColumn<Shut>("shut");
        QTest::addColumn<Route>("route");
        addRoutes("a pull", Shut::Pull);
    }

    void inputDuringAPullIsIgnored() { checkInputIsIgnored(); }

    void inputUnderAModalWindowIsIgnored_data()
    {
        QTest::addColumn<Shut>("shut");
        QTest::addColumn<Route>("route");
        addRoutes("About open", Shut::About);
        addRoutes("an error box open", Shut::ErrorBox);
    }

    void inputUnderAModalWindowIsIgnored() { checkInputIsIgnored(); }

    void theModalWindowsTakeTheirOwnInput()
    {
        // Help opens About, whose Close closes it, by the keyboard too.
        QTest::mouseClick(element("Button2"), Qt::LeftButton);
        TfrmAbout* about = m_form->aboutWindow();
        QVERIFY(about->isVisible());
        QTest::keyClick(about->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::Key_Space);
        QVERIFY(!about->isVisible());

        setErrorBoxSinkForTests({});
        showErrorBox(m_form.get(), QStringLiteral("Something went wrong"));
        QPointer<QWidget> box = QApplication::activeModalWidget();
        setErrorBoxSinkForTests([this](const QString& text) { m_errors.append(text); });
        QVERIFY(qobject_cast<QMessageBox*>(box.data()));
        QAccessibleInterface* ok =
            QAccessible::queryAccessibleInterface(box->findChild<QPushButton*>());
        QVERIFY(ok->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        QTest::keyClick(box->findChild<QPushButton*>(), Qt::Key_Space);
        QTRY_VERIFY(!box || !box->isVisible());
        QVERIFY(InputGate::of(m_form.get())->isOpen());
    }
};

QTEST_MAIN(TestSpin)
#include "tst_spin.moc"
