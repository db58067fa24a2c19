/*
 * Computes new axis windows for dragging, zooming and showing a range. Each function works on its
 * own copy and ends in clampInside(), except where an unusable scale or pixel span returns the
 * window unchanged.
 */
#include "interaction/zoom_math.h"

#include <QtGlobal>
#include <algorithm>

namespace chart::zoom {
namespace {

// Keeps a window of its width inside the whole range.
Window clampInside(Window w) {
  const double width = std::min(w.max - w.min, w.actualMax - w.actualMin);
  double from = std::clamp(w.min, w.actualMin, w.actualMax - width);
  w.min = from, w.max = from + width;
  return w;
}

}  // namespace

Window pan(Window w, double pixels) {
  if (w.pxTo == w.pxFrom) return w;
  // Dragging 50 of 200 pixels over a window 0.4 wide shifts it by -0.1; an axis whose pixels run
  // backwards flips the sign by itself.
  const double delta = -pixels / (w.pxTo - w.pxFrom) * (w.max - w.min);
  w.min += delta, w.max += delta;
  return clampInside(w);
}

Window scaleAround(Window w, double scale, double anchorPx, double smallest) {
  if (!(scale > 0) || w.pxTo == w.pxFrom) return w;
  const double whole = w.actualMax - w.actualMin;
  const double width = w.max - w.min;
  const double target = std::clamp(width / scale, std::max(smallest, 1e-9) * whole, whole);
  const double anchor = std::clamp(w.valueAt(anchorPx), w.min, w.max);
  // The anchor keeps its share of the width and so its pixel, until an end of the range
  // intervenes: 0 to 10 scaled by 2 around 2 gives 1 to 6.
  const double share = width > 0 ? (anchor - w.min) / width : 0.5;
  w.min = anchor - share * target;
  w.max = w.min + target;
  return clampInside(w);
}

Window show(Window w, double from, double to, double smallest) {
  if (from > to) std::swap(from, to);
  const double whole = w.actualMax - w.actualMin;
  const double least = std::max(smallest, 1e-9) * whole;
  if (to - from < least) {
    const double mid = (from + to) / 2;
    from = mid - least / 2, to = mid + least / 2;
  }
  w.min = std::max(from, w.actualMin);
  w.max = std::min(to, w.actualMax);
  // Cutting at an end of the range can leave less than the minimum; clampInside() then slides the
  // widened window back.
  if (w.max - w.min < least) w.max = w.min + least;
  return clampInside(w);
}

}  // namespace chart::zoom
