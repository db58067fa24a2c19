#pragma once

#include <optional>
#include <vector>

namespace chart {

// An ordinary least-squares line y = slope × x + intercept and its R².
struct LinearFit {
  double slope = 0;
  double intercept = 0;
  double rSquared = 0;

  double at(double x) const { return slope * x + intercept; }
  // None for fewer than two distinct x values; points whose x or y is not finite are left out.
  static std::optional<LinearFit> of(const std::vector<double>& xs, const std::vector<double>& ys);
};

}  // namespace chart
