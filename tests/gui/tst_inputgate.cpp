#include <QTest>

#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>

#include "clicklabel.h"
#include "errorbox.h"
#include "inputgate.h"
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

// The main window's one input gate, in the real window: shut while a pull
// plays and while the About window or an error box is open, whichever way
// the input comes.
class TestInputGate : public QObject, private WindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(setUpFixture(Accessibility::Installed)); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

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

QTEST_MAIN(TestInputGate)
#include "tst_inputgate.moc"
