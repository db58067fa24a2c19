#include "trendline/linear_fit.h"

#include <cmath>
#include <cstddef>

namespace chart {

std::optional<LinearFit> LinearFit::of(const std::vector<double>& xs, const std::vector<double>& ys) {
  double sx = 0, sy = 0;
  std::size_t n = 0;
  const std::size_t count = xs.size() < ys.size() ? xs.size() : ys.size();
  const auto usable = [&](std::size_t i) { return std::isfinite(xs[i]) && std::isfinite(ys[i]); };
  for (std::size_t i = 0; i < count; ++i)
    if (usable(i)) sx += xs[i], sy += ys[i], ++n;
  if (n < 2) return std::nullopt;
  // Sums about the means: no large squares cancelling each other (years, milliseconds).
  const double mx = sx / double(n), my = sy / double(n);
  double sxx = 0, sxy = 0, syy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!usable(i)) continue;
    const double dx = xs[i] - mx, dy = ys[i] - my;
    sxx += dx * dx, sxy += dx * dy, syy += dy * dy;
  }
  if (sxx <= 0) return std::nullopt;
  LinearFit f;
  f.slope = sxy / sxx;
  f.intercept = my - f.slope * mx;
  // Level data lies on its line exactly.
  f.rSquared = syy > 0 ? sxy * sxy / (sxx * syy) : 1;
  return f;
}

}  // namespace chart
