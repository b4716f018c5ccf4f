/*
 * Checks what the main window and its About window offer to a screen reader: roles, names,
 * descriptions, actions and spoken announcements. The tests find elements by object name, act on
 * them through their accessibility interfaces, and compare the result with the widgets' text, the
 * game state and the last announcement. One window, opened in initTestCase and closed in
 * cleanupTestCase, serves all the tests, so what one test leaves in it is there for the next. A
 * pull started by pressing the lever goes on after the press returns, and finishPull must end it
 * before its password is read.
 */
#include <QTest>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTextEdit>

#include "accessibility.h"
#include "errorbox.h"
#include "fonts.h"
#include "layouttable.h"
#include "mainlayout.h"
#include "tform1.h"
#include "tfrmabout.h"
#include "windowfixture.h"

using namespace zembrel;

// What a screen reader is told about each element, written out on its own.
// A null name or description is not checked.
struct AccessibleRow
{
    // The object name by which the widget is found, not anything the user sees.
    const char* name;
    QAccessible::Role role;
    const char* accessibleName;
    // An empty string demands an empty description, and any other is matched only as a beginning,
    // so "Total score" also accepts a description that goes on after those words.
    const char* description;
};

// clang-format off
static const AccessibleRow mainWindowTable[] = {
    {"Image2", QAccessible::Graphic, "Lever", nullptr},
    {"Image1", QAccessible::Graphic, "Reels", nullptr},
    {"Edit1", QAccessible::EditableText, "Pre-password", nullptr},
    {"Label1", QAccessible::StaticText, nullptr, "Final password"},
    {"Label3", QAccessible::StaticText, "Dictionary", "Dictionary verdict"},
    {"Label5", QAccessible::StaticText, "Total score", nullptr},
    {"lblscore", QAccessible::StaticText, nullptr, "Total score"},
    {"Label6", QAccessible::StaticText, "Small letters score", nullptr},
    {"Label7", QAccessible::StaticText, nullptr, "Small letters score"},
    {"Label8", QAccessible::StaticText, "Capitals score", nullptr},
    {"Label9", QAccessible::StaticText, nullptr, "Capitals score"},
    {"Label10", QAccessible::StaticText, "Digits score", nullptr},
    {"Label11", QAccessible::StaticText, nullptr, "Digits score"},
    {"Label12", QAccessible::StaticText, "Special characters score", nullptr},
    {"Label13", QAccessible::StaticText, nullptr, "Special characters score"},
    {"btnudge", QAccessible::Button, "Nudge", nullptr},
    {"Button2", QAccessible::Button, "Help", nullptr},
    {"StaticText1", QAccessible::Link, "Web site", nullptr},
    // Decoration: passed over as blank space, with nothing to read.
    {"Image3", QAccessible::Whitespace, "", ""},
    {"Image4", QAccessible::Whitespace, "", ""},
    {"Image5", QAccessible::Whitespace, "", ""},
    {"scroll1", QAccessible::Whitespace, "", ""},
    {"scroll2", QAccessible::Whitespace, "", ""},
    {"RichEdit1", QAccessible::Whitespace, "", ""},
};
// clang-format on

class TestAccessibility : public QObject, private WindowFixture
{
    Q_OBJECT

    QAccessibleInterface* accessible(const QObject* parent, const char* name)
    {
        // The lookup is by QWidget, so it serves labels, buttons and fields alike, and it reaches
        // nested children too.
        auto* widget = parent->findChild<QWidget*>(QLatin1String(name));
        // qFatal ends the whole run, not just one test, so callers need no check for a missing
        // widget.
        if (!widget)
            qFatal("no element %s", name);
        return QAccessible::queryAccessibleInterface(widget);
    }
    // Searches the main window. The About window reuses names such as Image1, so its elements need
    // the form above with the parent given.
    QAccessibleInterface* accessible(const char* name) { return accessible(m_form.get(), name); }
    // Reels are numbered from 1 as the user counts them, children from 0: reel(3) is child 2 of
    // Image1.
    QAccessibleInterface* reel(int number) { return accessible("Image1")->child(number - 1); }

private Q_SLOTS:
    // If a check fails here, Qt Test runs none of the tests, so they can rely on an open window.
    void initTestCase()
    {
        QVERIFY(setUpFixture());
        installFonts();
        installAccessibility();
        openWindow();
        // Later tests compare screen rectangles and ask whether elements are visible, which needs
        // a window that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanupTestCase() { closeWindow(); }

    void mainWindow_data() { addLayoutRows(mainWindowTable); }

    void mainWindow()
    {
        // The data row carries only an index, so the table itself stays the one place where
        // expectations are written.
        QFETCH(int, row);
        const AccessibleRow& expected = mainWindowTable[row];
        QAccessibleInterface* iface = accessible(m_form.get(), expected.name);
        QVERIFY(iface);
        QCOMPARE(iface->role(), expected.role);
        if (expected.accessibleName)
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(expected.accessibleName));
        const QString description = iface->text(QAccessible::Description);
        // The empty string has to be told apart before the prefix check, because every text starts
        // with an empty one and the check would then pass on anything.
        if (expected.description && *expected.description)
            QVERIFY2(description.startsWith(QString::fromUtf8(expected.description)),
                     qPrintable(description));
        else if (expected.description)
            QVERIFY2(description.isEmpty(), qPrintable(description));
    }

    void scoreAndPasswordValuesAreReadAsTheirNames()
    {
        QCOMPARE(accessible("Label1")->text(QAccessible::Name), text("Label1"));
        // A label's accessible name stands in for its text, so the labels that
        // show values keep their text as the name and carry their purpose in
        // the description.
        auto label = m_form->findChild<QLabel*>(QStringLiteral("lblscore"));
        // The text is set on the label directly, without a pull, to show that the name follows
        // whatever the label holds at the moment it is asked.
        label->setText(QStringLiteral("820"));
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
                 QStringLiteral("820"));
    }

    void actionsOffered_data()
    {
        // The lists are compared whole, so an extra action fails a row just as a missing one does.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("the lever")
            << "Image2" << QStringList{QAccessibleActionInterface::pressAction()};
        QTest::newRow("the password") << "Label1" << QStringList{"Copy"};
        QTest::newRow("the web site") << "StaticText1" << QStringList{"Open"};
        QTest::newRow("the reel window: its reels act") << "Image1" << QStringList{};
        QTest::newRow("a star: nothing") << "Image3" << QStringList{};
    }

    void actionsOffered()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, actions);
        QAccessibleInterface* iface = accessible(qPrintable(element));
        // An element with no action interface leaves this list empty, and so counts the same as
        // one whose interface names no actions.
        QStringList offered;
        if (QAccessibleActionInterface* action = iface->actionInterface())
            offered = action->actionNames();
        QCOMPARE(offered, actions);
    }

    void reelsAreButtonsWithNames()
    {
        QAccessibleInterface* reels = accessible("Image1");
        // The count is checked first, as the loop below asks for children 0 to 9.
        QCOMPARE(reels->childCount(), 10);
        for (int number = 1; number <= 10; ++number) {
            QAccessibleInterface* r = reel(number);
            QVERIFY(r && r->isValid());
            QCOMPARE(r->text(QAccessible::Name), QStringLiteral("Reel %1").arg(number));
            // A button that stays down while chosen: read as checked or not.
            QCOMPARE(r->role(), QAccessible::CheckBox);
            QVERIFY(r->state().checkable);
            QCOMPARE(r->parent(), reels);
            // Parent, index and position must all lead back to the same child, since a screen
            // reader may walk the tree in either direction or start from a point on the screen.
            QCOMPARE(reels->indexOfChild(r), number - 1);
            // Both rect and childAt work in screen coordinates, so the centre can be passed on as
            // it is.
            QCOMPARE(reels->childAt(r->rect().center().x(), r->rect().center().y()), r);
            QVERIFY(r->actionInterface());
            QCOMPARE(r->actionInterface()->actionNames(),
                     QStringList{QAccessibleActionInterface::pressAction()});
        }
        // Each reel's box is its click band, side by side across the reel window.
        QCOMPARE(reel(2)->rect().left() - reel(1)->rect().left(),
                 mainLayout().reelPoints[1].x() - mainLayout().reelPoints[0].x());
        // The first and the last reel are enough to show that the row does not stick out at either
        // end.
        QVERIFY(reels->rect().contains(reel(1)->rect()));
        QVERIFY(reels->rect().contains(reel(10)->rect()));
    }

    void pullSwapAndCopyWithoutAPointer()
    {
        element<QLineEdit>("Edit1")->setText(QStringLiteral("abcdefghij"));
        accessible("Image2")->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        // The press only starts the pull, so the window must still be pulling here.
        QVERIFY(m_form->isPulling());
        QVERIFY(finishPull());
        QCOMPARE(text("Label1"), QStringLiteral("abcdefghij"));

        const QString press = QAccessibleActionInterface::pressAction();
        reel(3)->actionInterface()->doAction(press);
        // The first reel pressed is remembered by its number, counted from 1. Zero means that none
        // is chosen.
        QCOMPARE(state().swapone, 3);
        QVERIFY(reel(3)->state().checked);
        QVERIFY(!reel(4)->state().checked);
        // The second press swaps the two: the third and fourth characters of abcdefghij, c and d,
        // change places and give abdcefghij.
        reel(4)->actionInterface()->doAction(press);
        QCOMPARE(text("Label1"), QStringLiteral("abdcefghij"));
        for (int number = 1; number <= 10; ++number)
            QVERIFY(!reel(number)->state().checked);
        // Emptied first, so that text left by an earlier copy cannot make the check pass.
        QGuiApplication::clipboard()->clear();
        accessible("Label1")->actionInterface()->doAction(QStringLiteral("Copy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abdcefghij"));
    }

    // The elements that act for assistive technology, and their actions.
    QMap<QString, QStringList> offeredActions()
    {
        // This function stands among the private slots, but Qt Test runs only those that return
        // nothing, so it is a helper and not a test.
        QMap<QString, QStringList> offered;
        // An element without an action interface still gets an entry, with an empty list. The map
        // thus has the same fifteen keys whatever the window is doing, and two maps can be
        // compared whole.
        const auto add = [&](const QString& what, QAccessibleInterface* iface) {
            if (QAccessibleActionInterface* action = iface->actionInterface())
                offered[what] = action->actionNames();
            else
                offered[what] = QStringList();
        };
        for (const char* name : {"Image2", "Label1", "StaticText1", "Button2", "Edit1"})
            add(QLatin1String(name), accessible(name));
        for (int number = 1; number <= 10; ++number)
            add(QStringLiteral("reel %1").arg(number), reel(number));
        return offered;
    }

    void actionsDuringAPullDoNothing()
    {
        const QString press = QAccessibleActionInterface::pressAction();
        element<QLineEdit>("Edit1")->setText(QStringLiteral("abcdefghij"));
        accessible("Image2")->actionInterface()->doAction(press);
        QVERIFY(finishPull());
        // The yardstick for the end of the test, taken when no pull is running. The three checks
        // after it make sure that it is not simply empty, which would let the last comparison pass
        // for nothing.
        const QMap<QString, QStringList> idle = offeredActions();
        QCOMPARE(idle.value(QStringLiteral("Image2")), QStringList{press});
        QCOMPARE(idle.value(QStringLiteral("reel 1")), QStringList{press});
        // Only the press is looked for here, because an ordinary Qt button may name other actions
        // as well.
        QVERIFY(idle.value(QStringLiteral("Button2")).contains(press));

        element<QLineEdit>("Edit1")->setText(QStringLiteral("klmnopqrst"));
        accessible("Image2")->actionInterface()->doAction(press);
        QVERIFY(m_form->isPulling());
        // Nothing is offered while the reels spin.
        const QMap<QString, QStringList> busy = offeredActions();
        // The key goes into the message, as a failure would otherwise not tell which element still
        // offered something.
        for (auto it = busy.begin(); it != busy.end(); ++it)
            QVERIFY2(it.value().isEmpty(),
                     qPrintable(it.key() + QStringLiteral(": ") + it.value().join(u',')));

        // Sent all the same, each does nothing, now or later.
        QSignalSpy help(element<QPushButton>("Button2"), &QAbstractButton::clicked);
        // doAction is called although no action is on offer, as a reader would do that fetched the
        // list before the pull began.
        reel(1)->actionInterface()->doAction(press);
        QCOMPARE(state().swapone, 0);
        QVERIFY(!reel(1)->state().checked);
        // Were the lever pulled again, this would be the password.
        element<QLineEdit>("Edit1")->setText(QStringLiteral("uvwxyzuvwx"));
        accessible("Image2")->actionInterface()->doAction(press);
        accessible("Button2")->actionInterface()->doAction(press);
        // Looked at straight away and again after the pull, because an action could also be put
        // off and carried out once the window is idle.
        QCOMPARE(help.count(), 0);
        QVERIFY(!element<QPushButton>("Button2")->isDown());
        QVERIFY(finishPull());
        // Lets anything queued by the refused actions arrive before the final checks.
        QCoreApplication::processEvents();
        QVERIFY(!m_form->isPulling());
        // The text in the field when the pull began decides the password. Had the second press
        // started another pull, uvwxyzuvwx would show up here or the window would still be
        // pulling.
        QCOMPARE(text("Label1"), QStringLiteral("klmnopqrst"));
        QCOMPARE(state().swapone, 0);
        QCOMPARE(help.count(), 0);
        // The About window is asked for only if one already exists under the main window. If there
        // is none, the Help button has not opened it.
        QVERIFY(!m_form->findChild<TfrmAbout*>() || !m_form->aboutWindow()->isVisible());
        // And offered again once the pull has ended.
        QCOMPARE(offeredActions(), idle);
    }

    void actionsUnderAModalWindowAreNotOffered_data()
    {
        QTest::addColumn<bool>("about");
        QTest::newRow("the About window") << true;
        QTest::newRow("an error box") << false;
    }

    void actionsUnderAModalWindowAreNotOffered()
    {
        QFETCH(bool, about);
        // Has to be taken before the modal window appears, since it is what the elements must
        // offer again after it closes.
        const QMap<QString, QStringList> idle = offeredActions();
        // A guarded pointer turns null if the window is deleted, so the check below cannot pass on
        // a dangling one.
        QPointer<QWidget> modal;
        if (about) {
            modal = m_form->aboutWindow();
            modal->show();
        } else {
            // With no sink set, the error comes up as a real box, which can then be found as the
            // active modal widget.
            setErrorBoxSinkForTests({});
            showErrorBox(m_form.get(), QStringLiteral("Something went wrong"));
            modal = QApplication::activeModalWidget();
            // The collecting sink goes back before any check, because a failed check leaves the
            // function at once and later errors would then miss m_errors.
            setErrorBoxSinkForTests([this](const QString& text) { m_errors.append(text); });
        }
        QVERIFY(modal);
        const QMap<QString, QStringList> shut = offeredActions();
        for (auto it = shut.begin(); it != shut.end(); ++it)
            QVERIFY2(it.value().isEmpty(),
                     qPrintable(it.key() + QStringLiteral(": ") + it.value().join(u',')));
        // The modal window's own button is pressed as usual.
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(modal->findChild<QPushButton*>());
        QVERIFY(button->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // Closing must bring back exactly the earlier lists, so a block that outlives the modal
        // window fails here.
        modal->close();
        QCOMPARE(offeredActions(), idle);
    }

    // The latest thing the window said, as a screen reader finds it.
    QString lastSaid()
    {
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(m_form.get());
        // The latest announcement is expected as the last child of the window, after its ordinary
        // elements.
        QAccessibleInterface* said = frame->child(frame->childCount() - 1);
        // The bracketed texts take the place of an announcement, so that a failed comparison in a
        // test says what was wrong.
        if (!said || said->role() != QAccessible::Notification)
            return QStringLiteral("(nothing said)");
        // The links must agree both ways: the announcement names the window as its parent, and the
        // window finds it at the last index.
        if (said->parent() != frame || frame->indexOfChild(said) != frame->childCount() - 1)
            return QStringLiteral("(not in its window)");
        return said->text(QAccessible::Name);
    }

    void theWindowIsAFrameThatAnnounces()
    {
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(m_form.get());
        QCOMPARE(frame->role(), QAccessible::Window);

        const QString press = QAccessibleActionInterface::pressAction();
        element<QLineEdit>("Edit1")->setText(QStringLiteral("abcdefghij"));
        accessible("Image2")->actionInterface()->doAction(press);
        QVERIFY(m_form->isPulling());
        QVERIFY(finishPull());
        // The announcement joins the dictionary verdict shown in Label3 and the new password, so
        // the verdict's own wording is not fixed here.
        QCOMPARE(lastSaid(), text("Label3") + QStringLiteral(". Final password abcdefghij"));
        // Kept while further announcements are made, to show that a new one neither replaces nor
        // rewrites it.
        QAccessibleInterface* pullSaid = frame->child(frame->childCount() - 1);
        reel(3)->actionInterface()->doAction(press);
        QCOMPARE(lastSaid(), QStringLiteral("Reel 3 chosen"));
        // What was said before still says what it said, for a reader that asks late.
        QCOMPARE(pullSaid->text(QAccessible::Name),
                 text("Label3") + QStringLiteral(". Final password abcdefghij"));
        reel(4)->actionInterface()->doAction(press);
        QCOMPARE(lastSaid(), QStringLiteral("Reels 3 and 4 swapped. Final password abdcefghij"));
        accessible("Label1")->actionInterface()->doAction(QStringLiteral("Copy"));
        QCOMPARE(lastSaid(), QStringLiteral("Password copied"));
    }

    void refusedCharacterIsToldWithTheField()
    {
        QLineEdit* field = element<QLineEdit>("Edit1");
        // Read before anything is refused, so the note can be recognised as an addition to the
        // field's usual description.
        const QString plain = field->accessibleDescription();
        const QString hint = QStringLiteral("The reels have no picture for that character.");
        // The field holds ten characters at most, so text left by an earlier test could itself
        // stop a character from going in.
        field->clear();
        field->setFocus();
        // The character travels as the event's text under an unknown key, the way to send one that
        // has no key code of its own.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(0x4e2d)),
                            Qt::NoModifier);
        QCOMPARE(field->text(), QString());
        QCOMPARE(accessible("Edit1")->text(QAccessible::Description),
                 plain + QStringLiteral(". ") + hint);
        // The same character again: the note stays.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(QChar(0x4e2d)),
                            Qt::NoModifier);
        QCOMPARE(accessible("Edit1")->text(QAccessible::Description),
                 plain + QStringLiteral(". ") + hint);
        // A pasted text that loses a character keeps the note too.
        QCoreApplication::processEvents();
        // One allowed and one refused character together: b must go in, and the refusal must still
        // be told.
        QGuiApplication::clipboard()->setText(QStringLiteral("b\u4e2d"));
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("b"));
        QCOMPARE(accessible("Edit1")->text(QAccessible::Description),
                 plain + QStringLiteral(". ") + hint);
        // Each event ends before the next keystroke comes.
        QCoreApplication::processEvents();
        // The next character typed takes the note away again.
        QTest::keyClicks(field, QStringLiteral("a"));
        QCOMPARE(field->text(), QStringLiteral("ba"));
        // An exact match, so the separator has to go along with the note.
        QCOMPARE(accessible("Edit1")->text(QAccessible::Description), plain);
    }

    void aNudgeIsAnnounced()
    {
        // This pre-password scores above 700, which earns the nudge.
        element<QLineEdit>("Edit1")->setText(QStringLiteral("1234567891"));
        accessible("Image2")->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QVERIFY(finishPull());
        QVERIFY(element("btnudge")->isVisible());
        accessible("btnudge")->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        // Pressing the button only arms the nudge. The next reel pressed uses it up, instead of
        // being chosen for a swap.
        QVERIFY(state().nudge);
        reel(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!state().nudge);
        // The password is read back from the label, so the test does not depend on which character
        // the nudge brings up.
        QCOMPARE(lastSaid(), QStringLiteral("Reel 5 nudged. Final password ") + text("Label1"));
    }

    void fieldKeepsWhatItsFilterAllows_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("kept");
        // The first text is split before its last letter because a hex escape takes in every hex
        // digit that follows: b would otherwise become part of the escape before it.
        QTest::newRow("refused characters taken out")
            << QString::fromUtf8("a\xF0\x9F\x98\x80\x01\xE4\xB8\xAD"
                                 "b")
            << "ab";
        // Thirteen letters go in and the first ten stay.
        QTest::newRow("cut at ten characters") << "abcdefghijklm"
                                               << "abcdefghij";
    }

    void fieldKeepsWhatItsFilterAllows()
    {
        QFETCH(QString, inserted);
        QFETCH(QString, kept);
        QLineEdit* field = element<QLineEdit>("Edit1");
        // Cleared before the spy is made, so that this change is not counted.
        field->clear();
        QSignalSpy changes(field, &QLineEdit::textChanged);
        // Goes in by the interface that assistive technology uses to edit text, with no key
        // events, so a filter on keystrokes alone would not be enough.
        accessible("Edit1")->editableTextInterface()->insertText(0, inserted);
        QCOMPARE(field->text(), kept);
        // One change, to what the field holds: no draft of the refused text.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), kept);
    }

    void aboutWindow()
    {
        TfrmAbout* about = m_form->aboutWindow();
        about->show(); // as a screen reader meets it: opened, emblem and all
        QCOMPARE(QAccessible::queryAccessibleInterface(about)->text(QAccessible::Name),
                 QStringLiteral("About"));
        // The About window is passed as the parent, because its Button1 and Image1 are to be found
        // there and not in the main window.
        QCOMPARE(accessible(about, "Button1")->text(QAccessible::Name), QStringLiteral("Close"));
        QCOMPARE(accessible(about, "Image1")->role(), QAccessible::Graphic);
        QCOMPARE(accessible(about, "Image1")->text(QAccessible::Name),
                 QStringLiteral("Zembrel emblem"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
