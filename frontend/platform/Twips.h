// Positions and sizes of the windows are kept in twips, as stored in the
// settings; they are turned into pixels only where a widget is placed.
// 15 twips make one pixel at 96 dots per inch.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

inline constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

inline double pixelsToTwips(int pixels)
{
    return static_cast<double>(pixels) * TwipsPerPixel;
}

// A placement in twips: left, top, width, height.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    QRect toPixels() const
    {
        return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    }
    static TwipsRect fromPixels(const QRect& r)
    {
        return {pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
    }
    bool operator==(const TwipsRect&) const = default;
};
