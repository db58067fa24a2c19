#pragma once

#include <QLineF>
#include <QLocale>
#include <chart/trendline/trendline.h>
#include <functional>
#include <optional>
#include <vector>

#include "trendline/linear_fit.h"

class QPainter;

namespace chart {

struct AxisData;
class AxisScale;
class PointReader;
struct PixelMap;
struct SeriesGeom;
struct TooltipContent;

// One fitted trendline of a series, in axis units and, once placed, in pixels.
struct TrendlineGeom {
  int series = -1;
  int index = -1;  // in the series' trendline list
  const Trendline* trendline = nullptr;
  LinearFit fit;
  bool byPosition = false;  // category axis: fitted against 1-based positions
  // The ends, forecasts included: axis x and the x the fit reads (the position on a category axis).
  double fromX = 0, toX = 0;
  double fromFitX = 0, toFitX = 0;
  QLineF line;  // pixels
  double y(double fitX) const { return fit.at(fitX); }
};

// A fit report waiting to be handed to its client.
struct TrendlineReport {
  std::function<void(const TrendlineRenderParams&)> callback;
  TrendlineRenderParams params;
};

// The trendlines of a cartesian chart: fitted once per layout, then placed, drawn and hit.
class TrendlineLayer {
 public:
  // Fits the trendlines of one series from its points and widens the axis data to their ends.
  void fit(const SeriesGeom& g, const PointReader& reader, bool byPosition, AxisData& xd, AxisData& yd);
  // Pixels of each line, through the map of its series.
  void place(const std::function<PixelMap(int series)>& mapOf);
  void paint(QPainter& p) const;
  // The trendline under a position (within reach of its line): its name, and its x and y there.
  std::optional<TooltipContent> tooltip(QPointF position, const AxisScale& xs, bool transposed, int decimals,
                                        const QLocale& locale) const;
  std::vector<TrendlineReport> reports() const;
  const std::vector<TrendlineGeom>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

 private:
  std::vector<TrendlineGeom> lines_;
};

}  // namespace chart
