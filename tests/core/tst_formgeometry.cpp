// The forms as designed (.ui files) against the program's geometry: the
// pictures are drawn to geometry.h's places and sizes, and the elements that
// show them are placed by the forms, so the two must agree.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRect>
#include <QTest>
#include <QXmlStreamReader>

#include "geometry.h"

using namespace zembrel;

namespace {

// A form's class (its <class>) and the geometry of each of its widgets by name.
struct Form
{
    QString className;
    QHash<QString, QRect> geometries;
};

QRect readRect(QXmlStreamReader& xml)
{
    QRect rect;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("rect")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            const QStringView field = xml.name();
            const int value = xml.readElementText().toInt();
            if (field == QLatin1String("x"))
                rect.moveLeft(value);
            else if (field == QLatin1String("y"))
                rect.moveTop(value);
            else if (field == QLatin1String("width"))
                rect.setWidth(value);
            else if (field == QLatin1String("height"))
                rect.setHeight(value);
        }
    }
    return rect;
}

Form readForm(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(path));
    Form form;
    QXmlStreamReader xml(&file);
    QStringList widgets; // the widgets open at this point, innermost last
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView tag = xml.name();
            if (tag == QLatin1String("class") && form.className.isEmpty()) {
                form.className = xml.readElementText();
            } else if (tag == QLatin1String("widget")) {
                widgets.append(xml.attributes().value(QLatin1String("name")).toString());
            } else if (tag == QLatin1String("property") && !widgets.isEmpty() &&
                       xml.attributes().value(QLatin1String("name")) == QLatin1String("geometry")) {
                form.geometries.insert(widgets.last(), readRect(xml));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("widget")) {
            widgets.removeLast();
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return form;
}

// The form of that class among the .ui files built into the test (:/forms).
Form formOf(const QString& className)
{
    const QDir forms(QStringLiteral(":/forms"));
    for (const QString& name : forms.entryList({QStringLiteral("*.ui")}, QDir::Files)) {
        Form form = readForm(forms.filePath(name));
        if (form.className == className)
            return form;
    }
    qFatal("no .ui file holds the form %s", qPrintable(className));
}

} // namespace

class TestFormGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothFormsAreFound_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("element");
        QTest::newRow("the main window") << "TForm1"
                                         << "Image1";
        QTest::newRow("the About window") << "TfrmAbout"
                                          << "Image1";
    }
    void bothFormsAreFound()
    {
        QFETCH(QString, form);
        QFETCH(QString, element);
        QVERIFY(formOf(form).geometries.value(element).isValid());
    }

    // Where a form places an element that shows one of geometry.h's pictures.
    // A corner-only row is an element whose size the program sets itself.
    void elementsStandWhereTheGeometrySays_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("cornerOnly");
        QTest::newRow("the reel window's corner")
            << "Image1" << QRect(reelWindowPlace, QSize(1, 1)) << true;
        QTest::newRow("the lever, corner and size")
            << "Image2" << QRect(leverPlace, leverSize) << false;
    }
    void elementsStandWhereTheGeometrySays()
    {
        QFETCH(QString, element);
        QFETCH(QRect, expected);
        QFETCH(bool, cornerOnly);
        const QRect placed = formOf(QStringLiteral("TForm1")).geometries.value(element);
        QVERIFY2(placed.isValid(), qPrintable(element));
        if (cornerOnly)
            QCOMPARE(placed.topLeft(), expected.topLeft());
        else
            QCOMPARE(placed, expected);
    }

    // Every reel's face, where the reel window's picture has it, lies within
    // the reel window's element, and the lever stands over its right end.
    void reelsAndLeverLieOnTheReelWindow()
    {
        const Form form = formOf(QStringLiteral("TForm1"));
        const QRect window = form.geometries.value(QStringLiteral("Image1"));
        for (int reel = 1; reel <= reelCount; ++reel) {
            const QRect face(reelWindowPlace + reelFaceCorner(reel), reelFaceSize);
            QVERIFY2(window.contains(face), qPrintable(QStringLiteral("reel %1").arg(reel)));
        }
        const QRect lever = form.geometries.value(QStringLiteral("Image2"));
        QVERIFY(window.contains(lever.topLeft()));
    }
};

QTEST_APPLESS_MAIN(TestFormGeometry)
#include "tst_formgeometry.moc"
