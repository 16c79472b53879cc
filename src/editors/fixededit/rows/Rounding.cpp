#include "editors/fixededit/rows/Rounding.h"

#include "platform/core/Errors.h"

#include <cmath>
#include <span>

namespace tessara::fixededit {
namespace {

struct TResidual {
    double amount;
    double* part;
};

/// Which of several equal parts is corrected shows in reports, so the order that this quicksort
/// leaves them in must not change with the standard library.
void SortResiduals(std::span<TResidual> items) {
    while (items.size() > 1) {
        ptrdiff_t low = 0, high = std::ssize(items) - 1;
        const double pivot = items[high / 2].amount;
        while (low <= high) {
            while (items[low].amount < pivot)
                ++low;
            while (items[high].amount > pivot)
                --high;
            if (low <= high)
                std::swap(items[low++], items[high--]);
        }
        SortResiduals(items.first(high + 1));
        items = items.subspan(low);
    }
}

} // namespace

double RoundHalfAway(double value) {
    constexpr double half = 0.500001;
    return std::trunc(value < 0 ? value - half : value + half);
}

void RoundArray(double& total, std::vector<double>& parts) {
    total = parts.empty() ? 0 : RoundHalfAway(total);
    double excess = -total;
    std::vector<TResidual> residuals;
    for (double& part : parts) {
        residuals.push_back({part - RoundHalfAway(part), &part});
        excess += part = RoundHalfAway(part);
    }
    if (!(std::abs(excess) <= parts.size())) {
        throw Exception(u"Суммы отличаются на значение\r\nбольше количества элементов.\r\n"
                        "Округление невозможно."_s);
    }
    SortResiduals(residuals);
    const std::span order(residuals);
    const auto count = static_cast<size_t>(std::abs(excess));
    for (const TResidual& residual : excess > 0 ? order.first(count) : order.last(count))
        *residual.part -= std::copysign(1, excess);
}

} // namespace tessara::fixededit
