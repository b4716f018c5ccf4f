#pragma once

#include <vector>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QSize>

class QLabel;
class QWidget;

namespace zembrel {

// Shows a form laid out for one fixed size at a smaller one, for screens too
// small to hold it: every element is placed, sized and lettered in
// proportion, and pictures are drawn smoothly at the size they appear. At
// scale 1 every element is exactly where and what the layout says.
class LayoutScale
{
public:
    // Takes the form's children as they are now as the layout.
    explicit LayoutScale(QWidget& form);

    qreal scale() const { return m_scale; }
    // Scales every element of the layout, with pictures drawn for a screen
    // of the given device pixel ratio; the form's own size follows.
    void setScale(qreal scale, qreal pixelRatio);

    QSize formSize() const { return scaled(m_formSize); }
    QSize layoutFormSize() const { return m_formSize; }

    // Places an element at a rectangle of the layout, now and at every later scale.
    void setGeometry(QWidget& element, const QRect& layoutRect);
    void move(QWidget& element, QPoint layoutPos);
    QRect layoutGeometry(const QWidget& element) const;

    // The picture a label shows, at the layout's size (a picture with a
    // device pixel ratio of 2 counts at half its pixel size); a null image
    // clears the label.
    void setPicture(QLabel& label, const QImage& picture);

    QPoint toLayout(QPoint shown) const;
    QSize toLayout(QSize shown) const;
    int scaled(int length) const;
    QPoint scaled(QPoint point) const;
    QSize scaled(QSize size) const;
    QRect scaled(const QRect& rect) const;

private:
    struct Element
    {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        QImage picture;
        bool showsPicture = false; // a label for pictures, not for text
    };
    Element& element(QWidget& widget);
    void show(Element& element) const;

    QSize m_formSize;
    qreal m_scale = 1;
    qreal m_pixelRatio = 1;
    std::vector<Element> m_elements;
};

// The largest scale, at most 1, at which a window of the layout's size with
// its frame fits the area; a hundredth at a time, so that small changes of
// the area do not change it.
qreal fitScale(QSize layoutSize, QSize frameExtra, QSize area);

} // namespace zembrel
