#pragma once

#include <QImage>

namespace tessara::test {

/// How far two pictures of one size lie apart in shades of grey: the largest difference of a
/// pixel, and the mean over all of them.
struct TGreyDifference {
    int worst = 0;
    double mean = 0;
};

TGreyDifference GreyDifference(const QImage& image, const QImage& expected);

/// The columns that hold a dark vertical run of at least `length` pixels, runs of neighbouring
/// columns counted once: the vertical lines of a drawing.
int VerticalLines(const QImage& image, int length);

} // namespace tessara::test
