#include <QTest>

#include <QLabel>
#include <QWidget>

#include "layoutscale.h"

using namespace zembrel;

// A form laid out for one size, shown smaller and then at its own size again.
class TestLayoutScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Letters shrink with the form and come back to the layout's own, both
    // on an element with a font of its own and on one that takes the form's.
    void lettersFollowTheScaleAndComeBack_data()
    {
        QTest::addColumn<bool>("ownFont");
        QTest::newRow("a font of its own") << true;
        QTest::newRow("the form's font") << false;
    }

    void lettersFollowTheScaleAndComeBack()
    {
        QFETCH(bool, ownFont);
        QWidget form;
        QFont formFont = form.font();
        formFont.setPixelSize(12);
        form.setFont(formFont);
        form.resize(400, 300);
        auto* label = new QLabel(QStringLiteral("Final Password"), &form);
        label->setGeometry(20, 40, 120, 23);
        const int pixels = ownFont ? 17 : 12;
        if (ownFont) {
            QFont font = label->font();
            font.setPixelSize(pixels);
            label->setFont(font);
        }
        LayoutScale layout(form);

        layout.setScale(0.5, 1);
        QCOMPARE(label->font().pixelSize(), layout.scaled(pixels));
        QCOMPARE(label->geometry(), QRect(10, 20, 60, 12));

        layout.setScale(1, 1);
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(label->geometry(), QRect(20, 40, 120, 23));
    }
};

QTEST_MAIN(TestLayoutScale)
#include "tst_layoutscale.moc"
