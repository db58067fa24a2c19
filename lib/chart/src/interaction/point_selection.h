#pragma once

#include <chart/core/types.h>
#include <vector>

namespace chart {

// Applies a tap on `hit` to a cartesian chart's selected points: a tap on a selected point clears
// it when toggling; another point joins the selection (multi-selection) or replaces it. True when
// the selection changed.
bool tapSelection(std::vector<PointRef>& selected, PointRef hit, bool toggle, bool multi);

}  // namespace chart
