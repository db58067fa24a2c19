#pragma once

#include <vector>

class QRectF;

namespace chart {

class AxisScale;
struct CartesianChart;
class CartesianScene;
class LineBlocks;
struct PixelMap;
class PointReader;
struct RectSlot;
struct SeriesGeom;
class StackFeed;
class TrendlineLayer;

// The series geometry stage of a cartesian scene: each visible series' marks in pixels against the
// laid-out axes (rects, lines reduced per pixel column, markers, stacks, trendlines), once per layout.
class CartesianGeometryBuilder {
 public:
  // Series of more points than this show new values at once rather than moving to them.
  static constexpr int kMovingMarks = 5000;

  explicit CartesianGeometryBuilder(CartesianScene& scene);

  void buildGeometry();
  // A plain line or area over sorted x, after the x axis alone moved: reduced anew from the
  // blocks its points were summed up in, which it takes in first where it has none yet.
  void relayLine(SeriesGeom& g);

 private:
  // One visible series, placed in its slot; bubbles sized over the whole chart.
  void buildSeries(SeriesGeom& g, double crossing, const RectSlot& place, double minSize, double maxSize);
  void buildLine(SeriesGeom& g, const PixelMap& map);
  // Points [first, last) read from the data into the line; plain points summed up into `blocks`
  // too, where given.
  void readLine(SeriesGeom& g, const PointReader& reader, const PixelMap& map, int first, int last, LineBlocks* blocks);
  // Its marks merged per pixel column as the data is read again.
  void mergeMarksWhileReading(SeriesGeom& g, const PixelMap& map) const;

  CartesianScene& scene_;
  const CartesianChart& chart_;
  const bool& transposed_;
  const double& slot_;
  const QRectF& plot_;
  const AxisScale& xs_;
  const AxisScale& ys_;
  std::vector<SeriesGeom>& series_;
  std::vector<StackFeed>& stacks_;
  TrendlineLayer& trendlines_;
};

}  // namespace chart
