/*
 * Checks the main window as it stands once built, before any lever pull. Expected places, texts,
 * fonts and pictures come from the layout table, mainLayout() and the stored picture files, and
 * the tests compare them with the live widgets or with a grab of the painted window. Further tests
 * try out focus, mouse hits, hiding and resizing. Each test gets a TForm1 of its own from init(),
 * so it may resize the window or show a hidden button without upsetting the next.
 */
#include <QTest>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "assetcatalogue.h"
#include "fonts.h"
#include "geometry.h"
#include "layoutpictures.h"
#include "layouttable.h"
#include "mainlayout.h"
#include "reellayer.h"
#include "soundplayer.h"
#include "tform1.h"
#include "tfrmabout.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace zembrel;

// Finds the widget's text by trying each class that has one. Other kinds of widget, such as the
// code pane, give a null string.
static QString textOf(QWidget* widget)
{
    if (auto label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto button = qobject_cast<QPushButton*>(widget))
        return button->text();
    if (auto edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return {};
}

// In the order of the star numbers: star 1 is at index 0.
static const char* const starElements[] = {"Image3", "Image4", "Image5"};

// Holds one window at a time in m_form, which is null outside the span from init() to cleanup().
class TestTForm1 : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> m_form;

    // Looks a child up by object name and type. A wrong name or type ends the whole run through
    // qFatal(), so callers use the result without testing for null.
    template <typename T = QWidget> T* element(const char* name) const
    {
        T* found = m_form->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no element %s", name);
        return found;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Done once, ahead of the first window, so that the fonts are there when its elements
        // choose theirs.
        QApplication::setApplicationName(QStringLiteral("Zembrel"));
        installFonts();
    }

    void init()
    {
        m_form = std::make_unique<TForm1>();
        m_form->show();
        // The tests on visibility, focus and painted pixels need a window that is really on the
        // screen, and show() alone does not wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    void windowSettings()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Zembrel V2"));
        QCOMPARE(m_form->size(), QSize(1286, 699));
        // Minimise and maximise are offered. Window managers offer maximising
        // only to a window that may grow, so it may, but never below its layout.
        QCOMPARE(m_form->minimumSize(), QSize(1286, 699));
        // QWIDGETSIZE_MAX is Qt's value for a widget with no upper limit.
        QCOMPARE(m_form->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(m_form->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(m_form->font().pixelSize(), 12);
        QCOMPARE(m_form->backgroundRole(), QPalette::Button);
        // The standard light scheme's button face, the pictures' grey.
        QCOMPARE(m_form->palette().color(QPalette::Button), QColor(240, 240, 240));
        // The palette only says which colour is meant. This reads a painted pixel, at a point that
        // has to stay clear of every element.
        QCOMPARE(m_form->grab().toImage().pixelColor(700, 620), QColor(240, 240, 240));
    }

    void layout_data() { addLayoutRows(layoutTable()); }

    void layout()
    {
        // The row number is an index into layoutTable(), so addLayoutRows() and this test have to
        // be given the same table.
        QFETCH(int, row);
        const ElementRow& expected = layoutTable()[row];
        QWidget* widget = element(expected.name.constData());
        // Qt may put off settling a widget's font and style until it is first shown. Elements that
        // start hidden need this before their size and font are compared.
        widget->ensurePolished();

        QCOMPARE(widget->metaObject()->className(), expected.className.constData());
        QCOMPARE(widget->isVisible(), expected.shown);
        QVERIFY(placedAt(widget, expected.geometry, expected.sizesToText));
        // A row without a text leaves the text unchecked, while one with an empty text still
        // demands an empty element. A font size of 0 is likewise passed over.
        if (expected.text)
            QCOMPARE(textOf(widget), *expected.text);
        if (expected.fontPixels)
            QCOMPARE(widget->font().pixelSize(), expected.fontPixels);
    }

    void fontFacesAndStyles()
    {
        QCOMPARE(element("btnudge")->font().bold(), true);
        QCOMPARE(element("Label1")->font().family(), QStringLiteral("Tahoma"));
        // font() returns the family that was asked for, and QFontInfo the one that was really
        // found. Asking only the first would let a missing font go unnoticed.
        QCOMPARE(element("Label2")->font().family(), QStringLiteral("Segoe UI"));
        // The faces are found, not left to the system's fallback: Tahoma itself,
        // and Segoe UI or Lato, which stands in for it where it is missing.
        QCOMPARE(QFontInfo(element("Label1")->font()).family(), QStringLiteral("Tahoma"));
        const QString segoe = QFontInfo(element("Label2")->font()).family();
        QVERIFY2(segoe == QStringLiteral("Segoe UI") || segoe == QStringLiteral("Lato"),
                 qPrintable(segoe));
        // The status strip's text is drawn blue (its edges blend with the grey).
        const QImage strip = element("StaticText1")->grab().toImage();
        // Counts the clearly blue pixels, each comparison adding 0 or 1. The grey of 240, 240, 240
        // fails on red and green, and the limit of 50 keeps a few stray pixels from passing as
        // text.
        int blue = 0;
        for (int y = 0; y < strip.height(); ++y) {
            for (int x = 0; x < strip.width(); ++x) {
                const QColor pixel = strip.pixelColor(x, y);
                blue += pixel.blue() > 150 && pixel.red() < 100 && pixel.green() < 100;
            }
        }
        QVERIFY2(blue > 50, qPrintable(QString::number(blue)));
        QVERIFY(!element<QLabel>("StaticText1")->text().isEmpty());
    }

    void storedPictures()
    {
        // Both helpers convert to the same format, because images that differ only in format do
        // not compare equal.
        const auto picture = [this](const char* name) {
            return element<QLabel>(name)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto stored = [](const QString& name) {
            return QImage(zembrel::layoutResource(name)).convertToFormat(QImage::Format_RGB32);
        };
        int shown = 0;
        for (const zembrel::LayoutPicture& entry : zembrel::layoutPictures()) {
            // The list covers other windows too, and their element names can be the same: both
            // windows have an Image1.
            if (qstrcmp(entry.form, "TForm1") != 0)
                continue;
            QCOMPARE(picture(entry.element), stored(entry.file));
            ++shown;
        }
        // Guards the loop above, which would pass without comparing anything if no entry carried
        // this form's name.
        QCOMPARE(shown, 5);
        // The two rods show one copy of their picture.
        QCOMPARE(element<QLabel>("scroll1")->pixmap().cacheKey(),
                 element<QLabel>("scroll2")->pixmap().cacheKey());
        // Image3 starts out as a square of flat grey that fills its box.
        const QImage spare = picture("Image3");
        // The picture has to match its box exactly; the two corners then show that the grey
        // reaches from end to end.
        QCOMPARE(spare.size(), layoutRow("Image3").geometry.size());
        for (const QPoint corner : {QPoint(0, 0), QPoint(spare.width() - 1, spare.height() - 1)})
            QCOMPARE(spare.pixelColor(corner), QColor(240, 240, 240));
        // The lever at rest is as large as its element, and the reel window
        // picture reaches past its element's edges only by background.
        QCOMPARE(picture("Image2").size(), layoutRow("Image2").geometry.size());
        QCOMPARE(picture("Image1").size(), layoutRow("Image1").geometry.size() + QSize(1, 2));
    }

    // What each window's pictures are loaded from for a screen of each
    // pixel ratio: from 2 up, the drawing at twice the size, except the
    // emblem, which is drawn large at any ratio.
    void layoutPicturesForEachRatio_data()
    {
        // The file column holds the plain drawing, which also gives the size that the test
        // measures against.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("drawnTwice");
        QTest::newRow("reel window") << "TForm1"
                                     << "Image1" << QString(reelWindowPicture) << true;
        QTest::newRow("lever") << "TForm1"
                               << "Image2" << QString(leverPicture) << true;
        QTest::newRow("big star's first picture") << "TForm1"
                                                  << "Image3" << QString(spareDrumPicture) << true;
        QTest::newRow("right-hand rod") << "TForm1"
                                        << "scroll1" << QString(goldRodPicture) << true;
        QTest::newRow("left-hand rod") << "TForm1"
                                       << "scroll2" << QString(goldRodPicture) << true;
        QTest::newRow("About window's emblem") << "frmAbout"
                                               << "Image1" << QString(emblemPicture) << false;
    }

    void layoutPicturesForEachRatio()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(bool, drawnTwice);
        // The About window is reached through the main window, so both kinds of row start from
        // m_form.
        QWidget* window =
            form == u"TForm1" ? static_cast<QWidget*>(m_form.get()) : m_form->aboutWindow();
        const QSize plain = QImage(layoutResource(file)).size();
        QVERIFY(!plain.isEmpty());
        // Any ratio above 1 takes the doubled drawing, so 1.5 does as well as 2. A drawing 100
        // pixels wide is then loaded 200 wide with a device pixel ratio of 2 and still takes up
        // 100 in the layout. The emblem keeps its own size and a ratio of 1 throughout.
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const std::vector<ShownPicture> shown = loadLayoutPictures(window, ratio);
            const auto found = std::find_if(shown.begin(), shown.end(), [&](const ShownPicture& p) {
                return p.element->objectName() == name;
            });
            // Has to come before the lines below, which read through the iterator.
            QVERIFY(found != shown.end());
            const bool twice = drawnTwice && ratio > 1;
            QCOMPARE(found->picture.devicePixelRatio(), twice ? 2.0 : 1.0);
            QCOMPARE(found->picture.size(), twice ? plain * 2 : plain);
        }
    }

    void tooltips()
    {
        QCOMPARE(element("Label2")->toolTip(),
                 QStringLiteral(
                     "Type a word here you would like to use as the basis for your password"));
        QCOMPARE(
            element("Label3")->toolTip(),
            QStringLiteral("Indicate weakness of password if *found* in the dictionary.  Get a "
                           "Bonus if your *pre-password* is not found in the dictionary"));
        // A sample of elements that should have no hint. The name is passed on as the message,
        // since the line alone would not tell which one failed.
        for (const char* name : {"Label1", "Label4", "Image1", "Image2", "Edit1", "Button2"})
            QVERIFY2(element(name)->toolTip().isEmpty(), name);
    }

    void formCreatePreparesTimerReelsAndPane()
    {
        // The timer is set up but not started; only a lucky seven starts it.
        auto timer = m_form->findChild<ClockTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), std::chrono::milliseconds(100));
        QVERIFY(!timer->isActive());
        QVERIFY(element("RichEdit1")->isHidden());
        const GameState& state = m_form->gameState();
        const QList<QPoint>& reelPoints = mainLayout().reelPoints;
        QCOMPARE(int(reelPoints.size()), reelCount);
        // spreel is used from index 1 and reelPoints from index 0, hence the i - 1.
        for (int i = 1; i <= reelCount; ++i) {
            QCOMPARE(QPoint(state.spreel[i].x, state.spreel[i].y), reelPoints[i - 1]);
            QCOMPARE(state.spreel[i].value, 0);
        }
        // The program's own geometry says the same.
        QCOMPARE(mainLayout().reelGlyphSize, glyphSize);
        // The constants in the program and the layout table state the same places separately.
        // These lines fail when one is changed without the other.
        QCOMPARE(QRect(leverPlace, leverSize), layoutRow("Image2").geometry);
        QCOMPARE(reelWindowPlace, layoutRow("Image1").geometry.topLeft());
        for (int star = 1; star <= starCount; ++star)
            QCOMPARE(starSize(star), layoutRow(starElements[star - 1]).geometry.size());
        QCOMPARE(state.Score, 0);
        QCOMPARE(state.swapone, 0);
        QCOMPARE(state.nudge, false);
    }

    void prePasswordHoldsAtMostTenCharacters()
    {
        auto edit = element<QLineEdit>("Edit1");
        // Eleven keys are typed and the last, "k", must be dropped. Typing matters here, as it
        // takes the path a user's input takes.
        QTest::keyClicks(edit, QStringLiteral("abcdefghijk"));
        QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));
    }

    void focusStartsInThePrePasswordAndTabsThroughShownButtons()
    {
        // Qt reports no focus widget while none of the program's windows is active, so the checks
        // have to wait for activation.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        QCOMPARE(QApplication::focusWidget(), element("Edit1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), element("Button2"));
        // The hidden btnudge is passed over, so Tab goes from Button2 straight back to the edit
        // field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), element("Edit1"));

        // Once shown, the button takes its place between the edit field and Button2.
        element("btnudge")->show();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), element("btnudge"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), element("Button2"));
    }

    void leverTakesClicksWhereItCoversTheReelWindow()
    {
        const QRect lever = layoutRow("Image2").geometry;
        // childAt() returns the topmost child at a point. Nine pixels inside the lever's left edge
        // that is the lever, and one pixel outside it the reel window picture underneath.
        QCOMPARE(m_form->childAt(lever.left() + 9, 200), element("Image2"));
        QCOMPARE(m_form->childAt(lever.left() - 1, 200), element("Image1"));
        // The glyph layer lies over the reels but lets clicks through.
        QCOMPARE(m_form->childAt(600, 250), element("Image1"));
    }

    void drawnReelSurvivesHideAndShow()
    {
        // Index 2 is reel 3, the number passed to setReelPicture() below.
        const QPoint third = mainLayout().reelPoints[2];
        QImage glyph(mainLayout().reelGlyphSize, QImage::Format_RGB32);
        // A flat colour makes any point inside the glyph serve for the check, as long as (50, 80)
        // lies within its size.
        glyph.fill(QColor(200, 30, 40));
        m_form->reelLayer()->setReelPicture(3, third, glyph);
        const QPoint inside = third + QPoint(50, 80);
        QCOMPARE(m_form->grab().toImage().pixelColor(inside), QColor(200, 30, 40));

        // Showing the window again makes it paint afresh, so the reel must be drawn from a picture
        // the layer has kept.
        m_form->hide();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        QCOMPARE(m_form->grab().toImage().pixelColor(inside), QColor(200, 30, 40));
    }

    void maximisingMovesOnlyTheStatusStrip()
    {
        m_form->resize(1400, 800);
        // The strip stays 19 high at the bottom and takes the full width: 800 - 19 = 781. Restored
        // to 699, it is back at 680.
        QCOMPARE(element("StaticText1")->geometry(), QRect(0, 781, 1400, 19));
        for (const ElementRow& row : layoutTable()) {
            // Only positions are compared, so this says nothing about the sizes of the other
            // elements.
            if (row.name != "StaticText1")
                QCOMPARE(element(row.name.constData())->pos(), row.geometry.topLeft());
        }
        // Restored, the strip is back where the layout has it.
        m_form->resize(1286, 699);
        QCOMPARE(element("StaticText1")->geometry(), QRect(0, 680, 1286, 19));
    }

#ifdef Q_OS_WIN
    // Windows offers maximising on the window's plain border. (Wine draws no
    // frame of its own here, so the border's hit test cannot be seen in this
    // suite.)
    void maximisingIsOffered()
    {
        const auto hwnd = reinterpret_cast<HWND>(m_form->winId());
        // Reads the style from the native window itself, since the Qt flag tested in
        // windowSettings() is only a request.
        QVERIFY(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX);
    }
#endif
};

QTEST_MAIN(TestTForm1)
#include "tst_tform1.moc"
