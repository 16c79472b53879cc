#pragma once

#include <vector>

namespace tessara::fixededit {

/// Rounds to a whole number; a fraction from 0.499999 upward goes away from zero.
double RoundHalfAway(double value);

/// Rounds the total and the parts so that the parts sum to the total. Raises when that would take
/// more than one unit from each part.
void RoundArray(double& total, std::vector<double>& parts);

} // namespace tessara::fixededit
