/*
 * Applies one tap to the caller's list in place: without `multi` a newly hit point first clears
 * the list, so it ends up alone.
 */
#include "interaction/point_selection.h"

#include <algorithm>

namespace chart {

bool tapSelection(std::vector<PointRef>& selected, PointRef hit, bool toggle, bool multi) {
  const auto found = std::find(selected.begin(), selected.end(), hit);
  if (found != selected.end()) {
    if (!toggle) return false;
    selected.erase(found);
    return true;
  }
  if (!multi) selected.clear();
  selected.push_back(hit);
  return true;
}

}  // namespace chart
