#pragma once

#include <vector>

#include <QImage>

#include "assetcatalogue.h"

class QLabel;
class QWidget;

namespace zembrel {

struct ShownPicture
{
    QLabel* element;
    QImage picture;
};

// The built-in pictures of a window's elements, as the table of layout
// pictures names them. Where the screen's device pixel ratio is above 1 they are those drawn at
// twice the size, with a device pixel ratio of 2, once they are here (pagefiles.h). Elements
// that show the same picture share one copy of it.
std::vector<ShownPicture> loadLayoutPictures(QWidget* window, qreal pixelRatio);

// Shows them in the window's elements, for the window's device pixel ratio.
void applyPictures(QWidget* window);

// A picture of the asset folder for a screen of the given device pixel
// ratio: above 1, the one drawn at twice the size, with a ratio of 2.
QImage loadAssetPicture(const Asset& picture, qreal pixelRatio);
// The asset that loadAssetPicture reads for it.
Asset assetPictureFor(const Asset& picture, qreal pixelRatio);

// The device pixel ratio of the pictures loaded for a screen of pixelRatio.
qreal pictureSetRatio(qreal pixelRatio);

} // namespace zembrel
