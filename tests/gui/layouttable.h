#pragma once

#include <cstdlib>

#include <QByteArray>
#include <QRect>
#include <QTest>
#include <QWidget>

// What the window tests that walk a layout table share. Each table is a
// sequence of rows with a `name` (the element's object name); a data function
// gives one test row per element, named after it.
template <typename Table> void addLayoutRows(const Table& table)
{
    QTest::addColumn<int>("row");
    int i = 0;
    for (const auto& row : table)
        QTest::newRow(QByteArray(row.name).constData()) << i++;
}

// Whether an element stands where the table puts it: its corner and height
// exactly, and its width exactly too, unless it is sized to its text. Such
// widths are those of the texts in the original faces; ours come from the
// nearest installed faces, within a few pixels. A warning says where it stands
// instead; the test checks the answer (QVERIFY(placedAt(...))).
[[nodiscard]] inline bool placedAt(const QWidget* widget, const QRect& expected, bool sizesToText)
{
    const int tolerance = sizesToText ? std::max(3, expected.width() / 10) : 0;
    if (widget->pos() == expected.topLeft() && widget->height() == expected.height() &&
        std::abs(widget->width() - expected.width()) <= tolerance)
        return true;
    qWarning("%s stands at (%d, %d), %d x %d; expected (%d, %d), %d x %d, the width within %d",
             qPrintable(widget->objectName()), widget->x(), widget->y(), widget->width(),
             widget->height(), expected.x(), expected.y(), expected.width(), expected.height(),
             tolerance);
    return false;
}
