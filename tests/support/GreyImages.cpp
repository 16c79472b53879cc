#include "support/GreyImages.h"

#include <algorithm>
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

int VerticalLines(const QImage& image, int length) {
    int lines = 0;
    bool previous = false;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        int longest = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool line = longest >= length;
        lines += line && !previous;
        previous = line;
    }
    return lines;
}

} // namespace tessara::test
