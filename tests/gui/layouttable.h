#pragma once

#include <cstdlib>
#include <iterator>

#include <QRect>
#include <QTest>
#include <QWidget>

// What the window tests that walk a layout table share. Each table is an
// array of rows with a `name` (the element's object name); a data function
// gives one test row per element, named after it.
template <typename Row, std::size_t N> void addLayoutRows(const Row (&table)[N])
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(N); ++i)
        QTest::newRow(table[i].name) << i;
}

// Where an element stands: its corner and height exactly, and its width
// exactly too, unless it is sized to its text. Such widths are those of the
// texts in the original faces; ours come from the nearest installed faces,
// within a few pixels.
inline void verifyPlace(const QWidget* widget, const QRect& expected, bool sizesToText)
{
    QCOMPARE(widget->pos(), expected.topLeft());
    QCOMPARE(widget->height(), expected.height());
    if (sizesToText) {
        const int tolerance = std::max(3, expected.width() / 10);
        QVERIFY2(std::abs(widget->width() - expected.width()) <= tolerance,
                 qPrintable(QStringLiteral("width %1").arg(widget->width())));
    } else {
        QCOMPARE(widget->width(), expected.width());
    }
}
