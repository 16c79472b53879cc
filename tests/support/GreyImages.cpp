#include "support/GreyImages.h"

#include <cstdlib>

namespace tessara::test {

TGreyDifference GreyDifference(const QImage& image, const QImage& expected) {
    TGreyDifference result;
    qint64 total = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int difference = std::abs(qGray(image.pixel(x, y)) - qGray(expected.pixel(x, y)));
            result.worst = std::max(result.worst, difference);
            total += difference;
        }
    }
    if (!image.isNull())
        result.mean = total / double(image.width() * image.height());
    return result;
}

} // namespace tessara::test
