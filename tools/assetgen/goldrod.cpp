/*
 * Computes the rod pixel by pixel instead of stretching a small picture, so a larger scale samples
 * the same colour curve more finely. Each column gets one base colour, interpolated between
 * neighbouring stops, and its rows then differ only by the orange mixed in near the bottom.
 */
#include "goldrod.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace assetgen {

namespace {

struct Stop
{
    double at;
    double r, g, b;
};

// Left to right across the rod.
constexpr Stop across[] = {
    {0, 255, 255, 255}, {1, 252, 246, 214},  {4, 255, 244, 160},
    {6, 250, 224, 112}, {8.5, 226, 172, 40}, {10, 205, 140, 8},
    {14, 186, 124, 6},  {15, 222, 200, 150}, {16, 246, 242, 228},
};

QRgb blend(double r, double g, double b, double r2, double g2, double b2, double t)
{
    return qRgb(int(std::lround(r + (r2 - r) * t)), int(std::lround(g + (g2 - g) * t)),
                int(std::lround(b + (b2 - b) * t)));
}

} // namespace

QImage drawGoldRod(int scale)
{
    QImage image(17 * scale, 221 * scale, QImage::Format_RGB888);
    // Clamping keeps x within the first and last stops, so the search below finds one even at
    // scale 2, where the outer columns fall at -0.25 and 16.25.
    for (int column = 0; column < image.width(); ++column) {
        // The middle of the column, in the plain picture's pixels.
        const double x = std::clamp((column + 0.5) / scale - 0.5, 0.0, 16.0);
        const Stop* hi = std::find_if(std::begin(across), std::end(across),
                                      [x](const Stop& s) { return s.at >= x; });
        const Stop* lo = hi == std::begin(across) ? hi : hi - 1;
        // At x = 0 both stops are the same, and t = 0 avoids dividing by zero. At x = 5, between
        // stops 4 and 6, t is 0.5 and green becomes 234.
        const double t = hi->at == lo->at ? 0 : (x - lo->at) / (hi->at - lo->at);
        const QRgb base = blend(lo->r, lo->g, lo->b, hi->r, hi->g, hi->b, t);
        for (int row = 0; row < image.height(); ++row) {
            const double y = (row + 0.5) / scale - 0.5;
            QRgb pixel = base;
            // The lowest quarter of the left half turns orange.
            const double low = std::clamp((y - 160.0) / 60.0, 0.0, 1.0);
            // Row 190 gives low = 0.5, a mix of 0.425; the bottom row reaches 0.85, so some base
            // colour remains.
            if (x >= 0.5 && x <= 8.5 && low > 0)
                pixel = blend(qRed(base), qGreen(base), qBlue(base), 244, 150, 36, low * 0.85);
            image.setPixel(column, row, pixel);
        }
    }
    return image;
}

} // namespace assetgen
