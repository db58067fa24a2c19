#pragma once

namespace chart::zoom {

// One axis: its whole range, the part shown, and the pixels the shown part spans (`pxFrom` where
// the shown minimum is drawn, `pxTo` the maximum), all in the axis' own units.
struct Window {
  double actualMin = 0, actualMax = 1;
  double min = 0, max = 1;
  double pxFrom = 0, pxTo = 1;

  double factor() const { return actualMax > actualMin ? (max - min) / (actualMax - actualMin) : 1; }
  bool zoomed() const { return factor() < 1 - 1e-9; }
  double valueAt(double px) const { return min + (px - pxFrom) / (pxTo - pxFrom) * (max - min); }
};

// The window moved by a drag of `pixels` along the axis, never past either end of the whole range.
Window pan(Window w, double pixels);
// The window scaled by `scale` (2: half as wide) around the value at pixel `anchorPx`, its
// factor kept between `smallest` and 1 and the window inside the whole range.
Window scaleAround(Window w, double scale, double anchorPx, double smallest);
// The window showing [from, to], at least `smallest` of the whole range and inside it.
Window show(Window w, double from, double to, double smallest);

}  // namespace chart::zoom
