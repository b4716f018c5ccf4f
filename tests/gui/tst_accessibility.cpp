#include <QTest>

#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include "accessibility.h"
#include "fonts.h"
#include "layouttable.h"
#include "tform1.h"
#include "tfrmabout.h"

using namespace zembrel;

// What a screen reader is told about each element, written out on its own.
// A null name or description is not checked.
struct AccessibleRow
{
    const char* name;
    QAccessible::Role role;
    const char* accessibleName;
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
    {"StaticText1", QAccessible::StaticText, "Web site", nullptr},
    // Decoration: passed over as blank space, with nothing to read.
    {"Image3", QAccessible::Whitespace, "", ""},
    {"Image4", QAccessible::Whitespace, "", ""},
    {"Image5", QAccessible::Whitespace, "", ""},
    {"scroll1", QAccessible::Whitespace, "", ""},
    {"scroll2", QAccessible::Whitespace, "", ""},
};
// clang-format on

class TestAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;

    QAccessibleInterface* accessible(const QObject* parent, const char* name)
    {
        auto* widget = parent->findChild<QWidget*>(QLatin1String(name));
        if (!widget)
            qFatal("no element %s", name);
        return QAccessible::queryAccessibleInterface(widget);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setApplicationName(QStringLiteral("Zembrel"));
        installFonts();
        installAccessibility();
        m_form = std::make_unique<TForm1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanupTestCase() { m_form.reset(); }

    void mainWindow_data() { addLayoutRows(mainWindowTable); }

    void mainWindow()
    {
        QFETCH(int, row);
        const AccessibleRow& expected = mainWindowTable[row];
        QAccessibleInterface* iface = accessible(m_form.get(), expected.name);
        QVERIFY(iface);
        QCOMPARE(iface->role(), expected.role);
        if (expected.accessibleName)
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(expected.accessibleName));
        const QString description = iface->text(QAccessible::Description);
        if (expected.description && *expected.description)
            QVERIFY2(description.startsWith(QString::fromUtf8(expected.description)),
                     qPrintable(description));
        else if (expected.description)
            QVERIFY2(description.isEmpty(), qPrintable(description));
    }

    void scoreAndPasswordValuesAreReadAsTheirNames()
    {
        // A label's accessible name stands in for its text, so the labels that
        // show values keep their text as the name and carry their purpose in
        // the description.
        auto label = m_form->findChild<QLabel*>(QStringLiteral("lblscore"));
        label->setText(QStringLiteral("820"));
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
                 QStringLiteral("820"));
    }

    void aboutWindow()
    {
        TfrmAbout* about = m_form->aboutWindow();
        about->show(); // as a screen reader meets it: opened, emblem and all
        QCOMPARE(QAccessible::queryAccessibleInterface(about)->text(QAccessible::Name),
                 QStringLiteral("About"));
        QCOMPARE(accessible(about, "Button1")->text(QAccessible::Name), QStringLiteral("Close"));
        QCOMPARE(accessible(about, "Image1")->role(), QAccessible::Graphic);
        QCOMPARE(accessible(about, "Image1")->text(QAccessible::Name),
                 QStringLiteral("Zembrel emblem"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
