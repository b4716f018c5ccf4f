#pragma once

#include <optional>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

// The main window's layout as the design gives it, stated on its own in
// tests/layout.json (built into each window test as :/tests/layout.json) so
// that the tests do not restate the .ui they check, nor take it from the
// program's own geometry. The end-to-end and browser tests read the same file.
struct ElementRow
{
    QByteArray name;
    QByteArray className;
    QRect geometry;
    bool shown = true;
    std::optional<QString> text; // none where the element has no text
    int fontPixels = 0;          // 0 where the element has no font of its own
    bool sizesToText = false;
};

struct MainLayout
{
    QList<ElementRow> elements;
    QList<QPoint> reelPoints; // where each reel's glyph is drawn, reels 1 to 10
    QSize reelGlyphSize;      // the glyphs' size, which stays within a reel's face
};

namespace mainlayout_detail {

inline QRect rectOf(const QJsonValue& value)
{
    const QJsonArray box = value.toArray();
    if (box.size() != 4)
        qFatal("a geometry in the layout file is not [x, y, width, height]");
    return QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
}

inline MainLayout read()
{
    QFile file(QStringLiteral(":/tests/layout.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the layout file is not built into this test");
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &error).object();
    if (error.error != QJsonParseError::NoError)
        qFatal("the layout file does not parse: %s", qPrintable(error.errorString()));

    MainLayout layout;
    for (const QJsonValue& value : root[QLatin1String("elements")].toArray()) {
        const QJsonObject element = value.toObject();
        ElementRow row;
        row.name = element[QLatin1String("name")].toString().toUtf8();
        row.className = element[QLatin1String("class")].toString().toUtf8();
        row.geometry = rectOf(element[QLatin1String("geometry")]);
        row.shown = element[QLatin1String("shown")].toBool(true);
        if (element.contains(QLatin1String("text")))
            row.text = element[QLatin1String("text")].toString();
        row.fontPixels = element[QLatin1String("fontPixels")].toInt(0);
        row.sizesToText = element[QLatin1String("sizesToText")].toBool(false);
        layout.elements.append(row);
    }
    for (const QJsonValue& value : root[QLatin1String("reelPoints")].toArray()) {
        const QJsonArray point = value.toArray();
        layout.reelPoints.append(QPoint(point[0].toInt(), point[1].toInt()));
    }
    const QJsonArray glyph = root[QLatin1String("reelGlyphSize")].toArray();
    layout.reelGlyphSize = QSize(glyph[0].toInt(), glyph[1].toInt());
    if (layout.elements.isEmpty() || layout.reelPoints.isEmpty() || layout.reelGlyphSize.isEmpty())
        qFatal("the layout file lacks elements, reel points or the glyph size");
    return layout;
}

} // namespace mainlayout_detail

// Read once, when a test first asks.
inline const MainLayout& mainLayout()
{
    static const MainLayout layout = mainlayout_detail::read();
    return layout;
}

inline const QList<ElementRow>& layoutTable()
{
    return mainLayout().elements;
}

// The row of the element named; a test of a name not in the table fails.
inline const ElementRow& layoutRow(const char* name)
{
    for (const ElementRow& row : layoutTable()) {
        if (row.name == name)
            return row;
    }
    qFatal("no layout row for %s", name);
}
