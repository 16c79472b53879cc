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

} // namespace tessara::test
